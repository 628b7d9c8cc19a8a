#include "tools/tidyreport.h"

#include "widgets/sequentialfields.h"

#include <QSet>

QStringList TidyReport::totalsRows(const QString &stoppedBecause) const
{
    QStringList rows{QString()};
    if (!stoppedBecause.isEmpty())
        rows << QStringLiteral("The check stopped here: %1. The messages above are those read so far.").arg(stoppedBecause);
    return rows << QStringLiteral("Warnings: %1").arg(warnings) << QStringLiteral("Errors: %1").arg(errors);
}

TidyReport ReadTidyReport(const QString &errorText, const QString &scratchPrefix, const QStringList &listed)
{
    TidyReport report;
    QSet<QString> seen(listed.cbegin(), listed.cend());
    const QStringList fields = SequentialFields(errorText);
    for (QString field : fields) {
        if (field.trimmed().isEmpty())
            continue;
        if (!scratchPrefix.isEmpty())
            field.remove(scratchPrefix, Qt::CaseSensitive);
        field = field.trimmed();
        if (!field.contains(QLatin1String("line"), Qt::CaseInsensitive) || seen.contains(field))
            continue;
        seen.insert(field);
        if (field.contains(QLatin1String("warning"), Qt::CaseInsensitive))
            ++report.warnings;
        if (field.contains(QLatin1String("error"), Qt::CaseInsensitive))
            ++report.errors;
        report.messages << field;
    }
    return report;
}

namespace {

// The number written from 0-based position from up to the first blank after
// it, minus 1; 0 when there is none or it does not read as a number.
int numberAt(const QString &row, qsizetype from)
{
    if (from < 0 || from >= row.size())
        return 0;
    qsizetype end = row.indexOf(QLatin1Char(' '), from);
    if (end < 0)
        end = row.size();
    bool ok = false;
    const int n = QStringView(row).sliced(from, end - from).toInt(&ok);
    return ok ? n - 1 : 0;
}

} // namespace

TidyPlace TidyRowPlace(const QString &row)
{
    // The line number stands right after "line " (from the sixth character);
    // the column after the first "column " from there on.
    TidyPlace place;
    place.line = numberAt(row, 5);
    const qsizetype column = row.indexOf(QLatin1String("column"), 5, Qt::CaseSensitive);
    if (column >= 0)
        place.column = numberAt(row, column + 7);
    return place;
}
