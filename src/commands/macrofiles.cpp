#include "commands/macrofiles.h"

#include "document/textutils.h"
#include "platform/atomicfile.h"
#include "platform/diskstamp.h"
#include "platform/programfolder.h"
#include "platform/textfile.h"

#include <QFile>
#include <utility>

#include <algorithm>

namespace {

const QLatin1String kExtension(".mac");

MacroFiles::Writer &writerSlot()
{
    static MacroFiles::Writer writer;
    return writer;
}

QString lineBreaksAsNewLines(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

QString MacroFiles::folder()
{
    return ProgramFolder::resolve(QStringLiteral("Macro"));
}

QString MacroFiles::path(const QString &folder, const QString &fileName)
{
    return folder + QLatin1Char('/') + fileName;
}

QString MacroFiles::fileNameFor(const QString &name)
{
    return name + kExtension;
}

WrittenThing MacroFiles::written()
{
    return WrittenThing::by(QStringLiteral("the macro"), QStringLiteral("New in the macro editor"),
                            QStringLiteral("type another name"));
}

bool MacroFiles::isMacroFileName(const QString &fileName, bool withBlankName)
{
    if (fileName.size() <= kExtension.size())
        return false;  // "" and ".mac": a file without a name is no macro
    if (!fileName.endsWith(kExtension, Qt::CaseInsensitive))
        return false;
    return withBlankName || fileName.size() != kExtension.size() + 1 || fileName.at(0) != QLatin1Char(' ');
}

QList<MacroEntry> MacroFiles::list(const QString &folder, bool withBlankName)
{
    QList<MacroEntry> entries;
    for (const QString &fileName : ListFiles(folder + QLatin1Char('/'))) {
        if (isMacroFileName(fileName, withBlankName))
            entries.append({fileName.chopped(kExtension.size()), fileName});
    }
    // Sorted by the name shown, not by the file name: "a b" and "a" order
    // differently once ".mac" follows them.
    std::stable_sort(entries.begin(), entries.end(), [](const MacroEntry &a, const MacroEntry &b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        return a.name != b.name ? a.name < b.name : a.fileName < b.fileName;
    });
    return entries;
}

int MacroFiles::indexOfName(const QList<MacroEntry> &entries, const QString &name)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].name == name)
            return i;
    }
    return -1;
}

QString MacroFiles::shortcutLabel(int position)
{
    return QStringLiteral("Ctrl + Shift + ") + QChar(char16_t(65 + position));
}

bool MacroFiles::refusedName(const QString &name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name.contains(QChar(u'\0')) || name == QLatin1String(".") || name == QLatin1String("..");
}

std::optional<QString> MacroFiles::read(const QString &path, QString *error)
{
    // A link at the name is followed: the macro editor asks about one before
    // it reads or writes through it, and the macro folder is the person's own.
    std::optional<FileBytes> bytes = TextFile::readPlain(path, ReadBound::Macro, error);
    if (!bytes)
        return std::nullopt;
    return lineBreaksAsNewLines(TextFile::decode(bytes->bytes, TextFile::isMarkupFile(path)).text);
}

QString MacroFiles::decode(QByteArrayView bytes)
{
    return lineBreaksAsNewLines(TextFile::decode(bytes).text);
}

QByteArray MacroFiles::encode(QStringView text)
{
    QString lines;
    lines.reserve(text.size() + text.size() / 16 + 1);
    // A text that begins with U+FEFF would lose it to the reader, which takes
    // a leading one for the byte-order mark: a mark before it keeps it.
    if (text.startsWith(QChar(0xFEFF)))
        lines += QChar(0xFEFF);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            lines += QLatin1String("\r\n");
        } else {
            lines += c;
        }
    }
    return lines.toUtf8();
}

bool MacroFiles::write(const QString &path, const Expected &expected, QStringView text, QString *error,
                       DiskStamp *written)
{
    const QByteArray bytes = encode(text);
    if (const Writer &w = writerSlot())
        return w(path, bytes, error);
    // Whatever is refused is told of as the macro it is.
    AtomicFile file(path, expected.naming(MacroFiles::written()));
    if (file.open() && file.write(bytes) && file.commit()) {
        if (written)
            *written = file.written();
        return true;
    }
    if (error)
        *error = file.error();
    return false;
}

bool MacroFiles::remove(const QString &path, QString *error)
{
    QFile f(path);
    if (f.remove())
        return true;
    if (error)
        *error = f.errorString();
    return false;
}

void MacroFiles::setWriter(Writer writer)
{
    writerSlot() = std::move(writer);
}
