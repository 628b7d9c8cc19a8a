/*
 * Keeps a list of addresses in a text file and turns it into lines and back. Reading goes from the
 * path through the text to the fields, dropping neighbouring repeats; writing filters and quotes
 * each entry, joins the lines and replaces the whole file. No list is held between calls, so a
 * caller must pass every entry it wants kept.
 */
#include "dialogs/elements/recentaddresses.h"

#include "platform/atomicfile.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/textfile.h"
#include "widgets/sequentialfields.h"

namespace RecentAddresses {

QString path()
{
    return ProgramFolder::resolve(QStringLiteral("Files.dat"));
}

QStringList parse(const QString &text)
{
    QStringList entries;
    QString previous; // the first entry is compared with the empty text
    for (const QString &field : SequentialFields(text)) {
        // Only neighbours are compared: the fields a, a, b, a give a, b, a. An unsorted list can
        // therefore keep repeats.
        if (field != previous)
            entries << field;
        previous = field;
    }
    return entries;
}

QStringList read()
{
    const std::optional<TextRead> file = TextFile::read(path(), ReadBound::ProgramList);
    return file ? parse(file->text) : QStringList();
}

QString lineFor(const QString &entry)
{
    if (entry.contains(QLatin1Char('"')))
        return entry;
    if (entry.contains(QLatin1Char(',')) || entry.contains(QLatin1Char('\r'))
        || entry.contains(QLatin1Char('\n')))
        return QLatin1Char('"') + entry + QLatin1Char('"');
    return entry;
}

bool writable(const QString &entry)
{
    qsizetype i = 0;
    // Leading spaces and tabs are skipped because a quote after them still counts as an opening
    // one; a quote after other text does not. So a"b passes, while "ab without a second quote
    // fails.
    while (i < entry.size() && (entry.at(i) == QLatin1Char(' ') || entry.at(i) == QLatin1Char('\t')))
        ++i;
    // The size test comes first, so an empty or all-blank entry passes without at() reading beyond
    // its end.
    if (i == entry.size() || entry.at(i) != QLatin1Char('"'))
        return true;
    return entry.indexOf(QLatin1Char('"'), i + 1) >= 0;
}

QString fileText(const QStringList &entries)
{
    QString text;
    for (const QString &entry : entries) {
        // An entry that fails the test is left out silently, and the rewrite can still report
        // success.
        if (writable(entry))
            text += lineFor(entry) + QStringLiteral("\r\n");
    }
    return text;
}

bool rewrite(const QStringList &entries, QString *error)
{
    return TextFile::write(path(), Expected::ownFolder(), fileText(entries).toUtf8(), error);
}

bool rewriteAndTell(const QStringList &entries)
{
    QString cause;
    if (rewrite(entries, &cause))
        return true;
    MsgBox(QStringLiteral("Tarnel can't save the recent addresses to '%1': %2").arg(path(), cause),
           MsgButtons::OkOnly, MsgIcon::Exclamation);
    return false;
}

} // namespace RecentAddresses
