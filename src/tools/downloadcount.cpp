#include "tools/downloadcount.h"

#include <QFileInfo>

#include <cmath>

const QList<LineSpeed> &LineSpeeds()
{
    static const QList<LineSpeed> speeds = {
        {"14.4 k", 14400},   {"28.8 k", 28800},   {"36.6 k", 36600},      {"128 k", 128000},
        {"256 k", 256000},   {"512 k", 512000},   {"44.7 m", 44700000},
    };
    return speeds;
}

QString ExactNumber(double value)
{
    return QString::number(value, 'g', 15);
}

namespace {

// nearbyint follows the default rounding mode: halves go to the even neighbour.
QString Whole(double value)
{
    return QString::number(std::nearbyint(value), 'f', 0);
}

} // namespace

ShownValue TransferTime(double bits, double bitsPerSecond)
{
    const double seconds = bits / bitsPerSecond;
    if (std::nearbyint(seconds) < 60)
        return {Whole(seconds) + QStringLiteral(" sec."), ExactNumber(seconds) + QStringLiteral(" sec.")};
    const double minutes = seconds / 60;
    return {Whole(minutes) + QStringLiteral(" min."), ExactNumber(minutes) + QStringLiteral(" min.")};
}

ShownValue Kilobytes(qint64 bytes)
{
    const double kb = double(bytes) / 1024;
    return {Whole(kb) + QStringLiteral(" kb"), ExactNumber(kb)};
}

QString ReferencePath(const QString &reference, const QString &projectFolder)
{
    if (reference.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)
        || reference.startsWith(QLatin1String("http://"), Qt::CaseInsensitive))
        return reference.mid(7);
    if (reference.startsWith(QLatin1String("../")) || reference.startsWith(QLatin1String("..\\"))) {
        QString rest = reference;
        QString base = projectFolder;
        do {
            rest.remove(0, 3);
            // Up one folder: cut just after the last "/" that has a name behind it.
            qsizetype cut = base.size() - 1;
            while (cut >= 0 && base.at(cut) == QLatin1Char('/'))
                --cut;
            cut = cut < 0 ? -1 : base.lastIndexOf(QLatin1Char('/'), cut);
            if (cut >= 0)
                base.truncate(cut + 1);
        } while (rest.startsWith(QLatin1String("../")));
        return base + rest;
    }
    return projectFolder + QLatin1Char('/') + reference;
}

std::optional<qint64> MeasureFile(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path); // follows symbolic links
    if (!info.isFile() || !info.isReadable())
        return std::nullopt;
    return info.size();
}

DownloadCount::DownloadCount(const QString &text, const QString &projectFolder, qint64 documentSize,
                             Measure measure)
    : m_text(text)
    , m_folder(projectFolder)
    , m_measure(std::move(measure))
    , m_total(documentSize)
{
}

DownloadCount::Step DownloadCount::step()
{
    m_line.clear();
    if (m_end)
        return *m_end;
    const qsizetype src = m_text.indexOf(QLatin1String("src"), m_pos, Qt::CaseInsensitive);
    if (src < 0)
        return *(m_end = Step::Finished);
    const qsizetype open = m_text.indexOf(QLatin1Char('"'), src + 3);
    if (open < 0) {
        // No quote at all after this "src": it still counts as a reference,
        // names nothing, and nothing further can follow it.
        ++m_count;
        return *(m_end = Step::Finished);
    }
    const qsizetype close = m_text.indexOf(QLatin1Char('"'), open + 1);
    if (close < 0)
        return *(m_end = Step::Cut);
    ++m_count;
    QString path = ReferencePath(m_text.mid(open + 1, close - open - 1), m_folder);
    path.replace(QLatin1String("%20"), QLatin1String(" "));
    if (const std::optional<qint64> size = m_measure(path)) {
        m_line = QLatin1Char(' ') + QString::number(m_count) + QStringLiteral(") ") + path
                 + QStringLiteral(" (") + QString::number(*size) + QLatin1Char(')');
        m_total += *size;
        m_dependencies += *size;
    }
    // Searching on four characters after the "src" finds a "src" inside the
    // reference itself again, as the list has always counted it.
    m_pos = src + 4;
    return Step::Found;
}
