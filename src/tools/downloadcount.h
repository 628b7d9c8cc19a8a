// Estimated download time: the src references of a page measured on disk, and the sizes turned into transfer times.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One entry of the line-speed list.
struct LineSpeed
{
    const char *name; // as listed, "14.4 k"
    double bitsPerSecond;
};

// The line speeds offered, in list order; the first is the one chosen at start.
const QList<LineSpeed> &LineSpeeds();
// The two fixed rows of the times table.
constexpr double kModem56BitsPerSecond = 56000;
constexpr double kIsdnBitsPerSecond = 64000;

// A caption and its tooltip, as one row of the times or sizes table shows them.
struct ShownValue
{
    QString caption;
    QString tooltip;
};

// The transfer time of bits at the rate: whole seconds under a minute, else
// whole minutes (halves to the even neighbour); the tooltip holds the exact
// value with up to 15 significant digits.
ShownValue TransferTime(double bits, double bitsPerSecond);
// Bytes as whole kilobytes ("2 kb"); the tooltip holds the unrounded value.
ShownValue Kilobytes(qint64 bytes);
// A value written out with up to 15 significant digits and no trailing zeros.
QString ExactNumber(double value);

// The file a src reference names, with the project folder (no trailing "/"
// except at the root) as the base of relative references. "file://" and
// "http://" are dropped and the rest taken as it stands; each leading "../"
// climbs one folder. "%20" is not yet decoded here.
QString ReferencePath(const QString &reference, const QString &projectFolder);

// The length in bytes of the readable file at path (symbolic links followed);
// nothing for a folder, a missing file or one that cannot be read.
std::optional<qint64> MeasureFile(const QString &path);

// Walks a page's text from one "src" to the next, so the caller can show
// each line as it comes and stop at any time.
class DownloadCount
{
public:
    using Measure = std::function<std::optional<qint64>(const QString &path)>;

    // documentSize: the bytes of the page itself, or 0 when it could not be
    // measured; it starts the total.
    DownloadCount(const QString &text, const QString &projectFolder, qint64 documentSize,
                  Measure measure = MeasureFile);

    enum class Step {
        Found,    // a reference was counted (line() is set when its file was measured)
        Finished, // no further "src": the count is complete
        Cut,      // a reference without its closing quote ended the count unfinished
    };
    // Examines the next "src". After Finished or Cut every further call
    // answers the same and changes nothing.
    Step step();

    // The 1-based position the next step searches from (for a progress bar).
    qsizetype position() const { return m_pos + 1; }
    qsizetype length() const { return m_text.size(); }
    int count() const { return m_count; }
    qint64 total() const { return m_total; }
    qint64 dependencies() const { return m_dependencies; }
    // The list line of the reference the last step measured; empty when it
    // was not measured.
    const QString &line() const { return m_line; }

private:
    QString m_text;
    QString m_folder;
    Measure m_measure;
    qsizetype m_pos = 0;
    int m_count = 0;
    qint64 m_total = 0;
    qint64 m_dependencies = 0;
    QString m_line;
    std::optional<Step> m_end;
};
