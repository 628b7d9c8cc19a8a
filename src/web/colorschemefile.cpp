#include "web/colorschemefile.h"

#include "platform/atomicfile.h"
#include "platform/programfolder.h"
#include "platform/textfile.h"
#include "widgets/sequentialfields.h"

#include <QFile>
#include <QFileInfo>

namespace ColorSchemeFile {

namespace {

// A decimal number after optional blanks, read up to the first character
// that is no digit; nullopt when there is no digit or the number is no
// colour (outside 0 to FFFFFF).
std::optional<quint32> colourNumber(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    qint64 value = 0;
    qsizetype digits = 0;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i, ++digits) {
        value = value * 10 + (text.at(i).unicode() - u'0');
        if (value > 0xFFFFFF)
            return std::nullopt;
    }
    if (digits == 0 || (negative && value != 0))
        return std::nullopt;
    return quint32(value);
}

// One item's colours when its description matches: the fields between the
// bars, the last one without its final character (the blank after it).
void applyItem(QString item, const QString &description, FoundColours &found)
{
    // The scan stops at the length the item had when it began and, after each
    // bar, starts again at the second character of what is left: an empty
    // field right after a bar therefore runs into the field after it.
    const qsizetype length = item.size();
    int counter = 0;
    for (qsizetype i = 0; i < length && i < item.size();) {
        if (item.at(i) != u'|') {
            ++i;
            continue;
        }
        const QString before = item.left(i);
        if (counter == 0 && before != description)
            return;
        if (counter >= 1 && counter <= 4) {
            if (const auto v = colourNumber(before))
                found[counter - 1] = v;
        }
        item = item.mid(i + 1);
        if (counter == 4) {
            if (const auto v = colourNumber(QStringView(item).chopped(item.isEmpty() ? 0 : 1)))
                found[4] = v;
        }
        ++counter;
        i = 1;
    }
}

std::optional<QString> fileText()
{
    const std::optional<TextRead> file = TextFile::read(path(), ReadBound::ProgramList);
    if (!file)
        return std::nullopt;
    return file->text;
}

} // namespace

QString path()
{
    return ProgramFolder::resolve(QStringLiteral("Color.dat"));
}

QStringList descriptions(const QString &text)
{
    QStringList names;
    for (const QString &item : SequentialFields(text)) {
        const qsizetype bar = item.indexOf(u'|');
        if (bar >= 0)
            names << item.left(bar);
    }
    return names;
}

QStringList readDescriptions()
{
    const std::optional<QString> text = fileText();
    return text ? descriptions(*text) : QStringList();
}

FoundColours lookup(const QString &text, const QString &description)
{
    FoundColours found;
    for (const QString &item : SequentialFields(text))
        applyItem(item, description, found);
    return found;
}

FoundColours lookupInFile(const QString &description)
{
    const std::optional<QString> text = fileText();
    return text ? lookup(*text, description) : FoundColours();
}

QString lineFor(const QString &description, const Colours &c)
{
    return description + QStringLiteral("|%1|%2|%3|%4| %5 \r\n").arg(c[0]).arg(c[1]).arg(c[2]).arg(c[3]).arg(c[4]);
}

bool append(const QString &description, const Colours &colours, QString *error)
{
    auto failed = [error](const QString &cause) {
        if (error)
            *error = cause;
        return false;
    };
    const QString file = path();
    QByteArray bytes;
    const QFileInfo info(file);
    if (info.exists()) {
        // The owner's write bit is the read-only mark, honoured even where
        // the program runs with rights to write over it.
        if (!info.isFile() || !(info.permissions() & QFileDevice::WriteOwner))
            return failed(QString());
        QString error;
        std::optional<FileBytes> old = TextFile::readPlain(file, ReadBound::ProgramList, &error);
        if (!old)
            return failed(error);
        bytes = std::move(old->bytes);
    }
    // The new line takes the encoding the file already has, so the file
    // still reads back whole.
    TextFormat format;
    if (!bytes.isEmpty())
        format = TextFile::detect(bytes);
    format.byteOrderMark = false;
    const TextEncoded line = TextFile::encode(lineFor(description, colours), format, false);
    if (!line.ok())
        return failed(QStringLiteral("The file is written in Windows-1252, which has no place for a character of "
                                     "the description."));
    QString cause;
    if (!TextFile::write(file, Expected::ownFolder(), bytes + line.bytes, &cause))
        return failed(cause);
    return true;
}

QString saveFailureText(const QString &cause)
{
    if (!cause.isEmpty())
        return QStringLiteral("Sorry, your color scheme could not be saved to '%1': %2").arg(path(), cause);
    return QStringLiteral("Sorry, your color scheme could not be saved. Maybe the file '") + ProgramFolder::path()
           + QStringLiteral("/color.dat' is marked read only?");
}

} // namespace ColorSchemeFile
