// Tidy preset bundles (.tps): every preset in one text file, to pass on and bring back.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct PresetRecord
{
    QString name;
    QStringList lines;  // the preset's text, one entry a line
};

// The bytes of a bundle: the header, "Total files:" with the count, a
// separator of nine hyphens, then per preset "FileName:" and its name,
// "Content:", its lines and a separator. UTF-8, CR LF after every line.
QByteArray BuildPresetBundle(const QList<PresetRecord> &records);

struct PresetBundle
{
    enum class Status {
        Read,     // every counted record was read
        Refused,  // not a bundle, or one of a later format: nothing may be written
        Broken,   // a count that is no number or a record cut off by the end of the file
    };
    Status status = Status::Read;
    // The whole records read (up to the failure, when Broken), in file order,
    // without the ones whose name would not be a plain file of the preset folder.
    QList<PresetRecord> records;
    int skipped = 0;  // records left out for their name
};

// Reads a bundle, as UTF-8 when valid, else Windows-1252. Any version 1.x
// with one digit after the point is read; a preset line of nine hyphens ends
// its record, as the separator it looks like.
PresetBundle ReadPresetBundle(QByteArrayView bytes);

// Writes the presets named, in that order, from folder into the bundle at
// path. Returns 0, or the system's error number of the first failure (a
// preset that cannot be read, a bundle that cannot be written); the bundle
// is then left as it was. A bundle that could not be written also gives
// its cause in *bundleError. The path is a name the person chose, written
// as ChosenName says: ECANCELED when the person said No to its question.
int ExportPresetBundle(const QString &path, const QString &folder, const QStringList &names,
                       QString *bundleError = nullptr);

// "name: line" for every line of the bundle's presets that tidy is never
// handed (TidyConfig::PassesLine), shown with its control characters
// written out (TidyConfig::Shown): presets keep such lines, but the person is
// told of them before they are imported.
QStringList PresetBundleRefusedLines(const PresetBundle &bundle);

enum class ImportOutcome { Imported, Refused, Cancelled, Failed };
// Writes every preset of the bundle at path into folder, overwriting presets
// of the same name. Refused: nothing written. When the bundle holds lines
// tidy is never handed, confirmRefusedLines is asked first with them
// (PresetBundleRefusedLines); false gives Cancelled, nothing written.
// Failed: the bundle could not be read whole (*error says so, naming path,
// when what stands there is no plain file: a pipe is never waited on), or a
// preset could not be written (*error then names it and the cause); the
// presets written before stay.
ImportOutcome ImportPresetBundle(const QString &path, const QString &folder, QString *error = nullptr,
                                 const std::function<bool(const QStringList &)> &confirmRefusedLines = {});
