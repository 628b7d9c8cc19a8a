/*
 * Finds a page's meta tags by position, converts between tags and the dialog's rows, and works out
 * the edits that bring the page in line with the rows. MetaWriteBack only returns edits; their
 * positions are those ScanMetaTags found, so they fit only the same text, applied in the order
 * given.
 */
#include "dialogs/page/metatags.h"

#include "document/tagreader.h"
#include "document/textutils.h"

QList<MetaTag> ScanMetaTags(const QString &text)
{
    QList<MetaTag> tags;
    qsizetype from = 0;
    for (;;) {
        const qsizetype lt = text.indexOf(QLatin1String("<meta"), from, Qt::CaseInsensitive);
        if (lt < 0)
            break;
        // A "<meta" that is never closed ends the scan; the tags found before it are kept.
        const qsizetype gt = text.indexOf(QLatin1Char('>'), lt + 1);
        if (gt < 0)
            break;
        tags.append({lt, gt - lt + 1, text.mid(lt, gt - lt + 1)});
        from = gt + 1;
    }
    return tags;
}

QString BuildMetaRow(bool httpEquiv, const QString &name, const QString &content)
{
    return QStringLiteral("<meta ") + (httpEquiv ? QStringLiteral("http-equiv=") : QStringLiteral("name="))
           + QuotedAttributeValue(name) + QStringLiteral(" content=") + QuotedAttributeValue(content) + QStringLiteral(">");
}

MetaRowFields ReadMetaRow(const QString &row)
{
    MetaRowFields f;
    f.httpEquiv = row.contains(QLatin1String("http-equiv"), Qt::CaseInsensitive);
    f.name = GetTagAttribute(f.httpEquiv ? QStringLiteral("http-equiv") : QStringLiteral("name"), row);
    f.content = GetTagAttribute(QStringLiteral("content"), row);
    return f;
}

QList<SourceEdit> MetaWriteBack(const QList<MetaTag> &old, const QStringList &rows,
                                qsizetype selStart, qsizetype selLength)
{
    QList<SourceEdit> edits;
    QString extra;
    for (qsizetype k = old.size(); k < rows.size(); ++k)
        extra += QStringLiteral("\r\n") + rows[k];

    if (old.isEmpty()) {
        if (!extra.isEmpty())
            edits.append({selStart, selLength, extra});
        return edits;
    }
    // From the last tag to the first, so the positions of the tags not yet
    // written still hold.
    for (qsizetype k = old.size() - 1; k >= 0; --k) {
        // With old tags A, B, C and rows A, B, the third gets empty text and is removed. With one
        // old tag A and rows A, B, its single edit writes A, CR LF, B.
        QString text = k < rows.size() ? rows[k] : QString();
        if (k == old.size() - 1)
            text += extra;
        if (text != old[k].text)
            edits.append({old[k].start, old[k].length, text});
    }
    return edits;
}
