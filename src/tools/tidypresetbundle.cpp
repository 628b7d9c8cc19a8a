/*
 * Turns a set of tidy presets into one line-based text and back, and moves that text between a
 * bundle file and the preset folder. Export reads the presets through TidyPresets, builds the
 * bytes and hands them to ChosenName to write. Import parses the whole bundle into records first,
 * puts the lines tidy is not handed to the caller's question, and only then writes preset by
 * preset. Reader and builder share the label lengths and the separator, so a change to one needs
 * the other changed too.
 */
#include "tools/tidypresetbundle.h"

#include "platform/chosenname.h"
#include "platform/textfile.h"
#include "tools/tidyconfig.h"
#include "tools/tidypresets.h"

#include <QFile>

#include <cerrno>

namespace {

const QString kHeader = QStringLiteral("// Tarnel Tidy Script Preset File (Version 1.1)");
// What a readable header holds before its last three characters (".1)").
const QString kHeaderStem = QStringLiteral("// Tarnel Tidy Script Preset File (Version 1");
const QString kTotal = QStringLiteral("Total files:");
const QString kFileName = QStringLiteral("FileName:");
const QString kContent = QStringLiteral("Content:");
const QString kSeparator = QStringLiteral("---------");

} // namespace

QByteArray BuildPresetBundle(const QList<PresetRecord> &records)
{
    QStringList lines{kHeader, kTotal + QString::number(records.size()), kSeparator};
    for (const PresetRecord &r : records) {
        // A preset without lines puts the separator right after "Content:", which reads back as an
        // empty record.
        lines << kFileName + r.name << kContent << r.lines << kSeparator;
    }
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

PresetBundle ReadPresetBundle(QByteArrayView bytes)
{
    PresetBundle bundle;
    const QStringList lines = TidyPresets::SplitLines(TextFile::decode(bytes).text);
    qsizetype at = 0;
    auto next = [&](QString &line) {
        if (at >= lines.size())
            return false;
        line = lines.at(at++);
        return true;
    };

    QString line;
    // The last three characters are cut off, not compared: "(Version 1.7)" leaves "(Version 1" and
    // is read, while "(Version 1.10)" leaves "(Version 1." and is refused. The qMin keeps chopped
    // within a line shorter than three.
    if (!next(line) || line.chopped(qMin<qsizetype>(3, line.size())) != kHeaderStem) {
        bundle.status = PresetBundle::Status::Refused;
        return bundle;
    }
    // Set ahead of the parsing, so that each early return below reports Broken; only a run through
    // all counted records changes it to Read.
    bundle.status = PresetBundle::Status::Broken;
    if (!next(line))
        return bundle;
    // The count stands after the twelve characters of its label, which are not compared.
    bool number = false;
    // "Total files:3" gives 3. An empty count, or one beyond the range of a short, fails the
    // conversion and leaves the bundle Broken.
    const short count = line.mid(12).trimmed().toShort(&number);
    if (!number)
        return bundle;
    if (!next(line))  // the separator, not compared
        return bundle;
    for (int i = 0; i < count; ++i) {
        if (!next(line))
            return bundle;
        PresetRecord record;
        // Nine is the length of "FileName:", which is not compared either. The name is not
        // trimmed, and a line too short for the label gives an empty name, which IsPlainName turns
        // down below.
        record.name = line.mid(9);
        if (!next(line))  // "Content:", not compared
            return bundle;
        for (;;) {
            if (!next(line))
                return bundle;
            if (line == kSeparator)
                break;
            record.lines << line;
        }
        // Checked only after the record's lines are consumed, so a name left out does not shift
        // where the next record starts.
        if (TidyPresets::IsPlainName(record.name))
            bundle.records << record;
        else
            ++bundle.skipped;
    }
    bundle.status = PresetBundle::Status::Read;
    return bundle;
}

int ExportPresetBundle(const QString &path, const QString &folder, const QStringList &names, QString *bundleError)
{
    // The bundle's name as chosen, before the presets are read.
    const ChosenName given =
        ChosenName::at(path, WrittenThing::by(QStringLiteral("the preset file"), QStringLiteral("Export Presetfile")));
    QList<PresetRecord> records;
    for (const QString &name : names) {
        int error = 0;
        const std::optional<QStringList> lines = TidyPresets::ReadLines(folder, name, &error);
        if (!lines)
            return error;
        // Reading all presets before writing means one that fails ends the export with the bundle
        // untouched.
        records << PresetRecord{name, *lines};
    }
    // A failed export leaves the bundle that was there, never half a new one.
    QString cause;
    // A link at the name is asked about first.
    if (given.writeWhole(BuildPresetBundle(records), &cause))
        return 0;
    if (cause.isEmpty())
        return ECANCELED;
    if (bundleError)
        *bundleError = cause;
    // The writer gives its cause as text, not as a number, so one general error number stands for
    // it.
    return EIO;
}

QStringList PresetBundleRefusedLines(const PresetBundle &bundle)
{
    QStringList found;
    for (const PresetRecord &r : bundle.records)
        for (const QString &line : r.lines)
            if (!TidyConfig::PassesLine(line))
                found << r.name + QStringLiteral(": ") + TidyConfig::Shown(line);
    return found;
}

ImportOutcome ImportPresetBundle(const QString &path, const QString &folder, QString *error,
                                 const std::function<bool(const QStringList &)> &confirmRefusedLines)
{
    // A bundle that cannot be read ends the import silently; a pipe, socket
    // or device put at the name is not waited on, and is told.
    QString cause;
    bool notPlain = false;
    const std::optional<FileBytes> read = TextFile::readPlain(path, ReadBound::Preset, &cause, &notPlain);
    if (!read) {
        if (notPlain && error)
            *error = QStringLiteral("Tarnel can't import '%1': %2").arg(path, cause);
        return ImportOutcome::Failed;
    }
    const PresetBundle bundle = ReadPresetBundle(read->bytes);
    if (bundle.status == PresetBundle::Status::Refused)
        return ImportOutcome::Refused;
    const QStringList refused = PresetBundleRefusedLines(bundle);
    // Without a callback the import goes on unasked; presets keep such lines as written.
    if (!refused.isEmpty() && confirmRefusedLines && !confirmRefusedLines(refused))
        return ImportOutcome::Cancelled;
    // A Broken bundle gets here too: the records read whole before the break are still written,
    // and the outcome is Failed all the same.
    for (const PresetRecord &r : bundle.records) {
        QString cause;
        if (!TidyPresets::WriteLines(folder, r.name, r.lines, &cause)) {
            if (error)
                *error = QStringLiteral("Tarnel can't write the preset '%1': %2")
                             .arg(folder + QLatin1Char('/') + r.name, cause);
            return ImportOutcome::Failed;
        }
    }
    return bundle.status == PresetBundle::Status::Read ? ImportOutcome::Imported : ImportOutcome::Failed;
}
