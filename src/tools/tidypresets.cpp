/*
 * Keeps presets as files of one folder, each addressed by folder and name. Writing, reading and
 * deleting all pass the name through IsPlainName before a path is built from it, so a name from a
 * bundle cannot lead out of the folder. Both writers meet in writeBytes, and SplitLines undoes the
 * line breaks they add; the bundle reader uses it as well.
 */
#include "tools/tidypresets.h"

#include "document/textutils.h"
#include "platform/atomicfile.h"
#include "platform/programfolder.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <optional>

namespace TidyPresets {

QString Folder()
{
    return ProgramFolder::resolve(QStringLiteral("Tidy/Presets"));
}

QStringList Names(const QString &folder)
{
    return ListFiles(folder + QLatin1Char('/'));
}

// The null character is turned down too, since a system call takes a path only up to it and would
// see another name.
bool IsPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

namespace {

bool writeBytes(const QString &folder, const QString &name, const QByteArray &bytes, QString *error)
{
    // Checked before mkpath, so a bad name does not leave a new folder behind.
    if (!IsPlainName(name)) {
        if (error)
            *error = QStringLiteral("The name is no plain file name.");
        return false;
    }
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The folder '%1' could not be made.").arg(folder);
        return false;
    }
    // A failed write must never leave a preset cut short.
    // The presets folder is the program's own.
    return AtomicFile::writeWhole(folder + QLatin1Char('/') + name, Expected::ownFolder(), bytes, error);
}

} // namespace

bool Write(const QString &folder, const QString &name, const QString &text, QString *error)
{
    return writeBytes(folder, name, (text + QStringLiteral("\r\n")).toUtf8(), error);
}

bool WriteLines(const QString &folder, const QString &name, const QStringList &lines, QString *error)
{
    // No lines make an empty file, which ReadLines gives back as an empty list, not as a failure.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return writeBytes(folder, name, bytes, error);
}

std::optional<QStringList> ReadLines(const QString &folder, const QString &name, int *errorNumber)
{
    // Cleared first, so that an error left by an earlier call is not reported as this one's. When
    // nothing sets it, as for a name that is not plain, ENOENT is given.
    errno = 0;
    const std::optional<FileBytes> read =
        IsPlainName(name) ? TextFile::readPlain(folder + QLatin1Char('/') + name, ReadBound::Preset, nullptr, nullptr,
                                                LinkAtName::Refuse)
                          : std::nullopt;
    if (!read) {
        if (errorNumber)
            *errorNumber = errno ? errno : ENOENT;
        return std::nullopt;
    }
    return SplitLines(TextFile::decode(read->bytes).text);
}

bool Remove(const QString &folder, const QString &name)
{
    return IsPlainName(name) && QFile::remove(folder + QLatin1Char('/') + name);
}

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // Skips the LF of a CR LF pair, which would otherwise add an empty line: "a\r\n\r\nb"
        // gives "a", "" and "b".
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

} // namespace TidyPresets
