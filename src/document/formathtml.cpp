/*
 * Lays out HTML source by plain string replacement and a scan for angle brackets, without building
 * a tree. The simple layout is the compact one with line breaks put in. The hierarchical one takes
 * out old breaks and indentation, then has IndentTags write the lines anew, with NextTag and
 * TagName helping it to settle the level.
 */
#include "document/formathtml.h"

#include <QSet>

namespace {
const QString CrLf = QStringLiteral("\r\n");
}

QString ReplaceAll(const QString &text, const QString &search, const QString &replacement)
{
    // QString::replace with an empty search would put the replacement between all the characters.
    if (search.isEmpty())
        return text;
    return QString(text).replace(search, replacement, Qt::CaseSensitive);
}

QString &TightenTagSpaces(QString &text)
{
    text = ReplaceAll(text, QStringLiteral(" >"), QStringLiteral(">"));
    text = ReplaceAll(text, QStringLiteral("< "), QStringLiteral("<"));
    text = ReplaceAll(text, QStringLiteral("> <"), QStringLiteral("><"));
    return text;
}

QString FormatCompact(const QString &text)
{
    QString t = ReplaceAll(text, CrLf, QString());
    t = ReplaceAll(t, QStringLiteral("\t"), QStringLiteral(" "));
    // Longest runs go first, so leftovers shrink in later passes: nine blanks become five, then
    // two, then one.
    for (int n = 5; n >= 2; --n)
        t = ReplaceAll(t, QString(n, QLatin1Char(' ')), QStringLiteral(" "));
    return TightenTagSpaces(t);
}

QString FormatSimple(const QString &text)
{
    return ReplaceAll(FormatCompact(text), QStringLiteral("><"), QStringLiteral(">\r\n<"));
}

QString FormatHierarchical(QString &text)
{
    QString t = ReplaceAll(text, CrLf, QString());
    t = ReplaceAll(t, QStringLiteral("    "), QString());
    t = IndentTags(t);
    // The new indentation survives this, because a line break stands between a ">" and the blanks
    // of the next line.
    TightenTagSpaces(t);
    text = t;
    return t;
}

TagRecord NextTag(const QString &text, qsizetype start)
{
    TagRecord r;
    const qsizetype p = text.indexOf(QLatin1Char('<'), start + 1);
    if (p < 0)
        return r;
    r.position = p;
    const qsizetype q = text.indexOf(QLatin1Char('>'), p + 1);
    if (q < 0)
        return r;  // no end: the record's text stays empty
    r.text = text.mid(p, q - p + 1);
    // One less than the text's size: "<b>" has three characters and length 2.
    r.length = q - p;
    return r;
}

QString TagName(const TagRecord &tag)
{
    const QString &t = tag.text;
    qsizetype s = t.indexOf(QLatin1Char(' '));  // 0-based here
    if (t.mid(1, 3) == QLatin1String("!--"))
        s = 4;
    else if (s < 0)
        s = t.indexOf(QLatin1Char('>'));
    // Without a blank, ">" ends the name: in "</td>" it stands at 4, giving "/td". An empty record
    // finds neither and has no name.
    if (s < 1)
        return QString();
    return t.mid(1, s - 1);
}

QString IndentTags(const QString &text)
{
    static const QSet<QString> flat = {
        QStringLiteral("br"),    QStringLiteral("hr"),       QStringLiteral("img"),
        QStringLiteral("meta"),  QStringLiteral("applet"),   QStringLiteral("p"),
        QStringLiteral("!--"),   QStringLiteral("input"),    QStringLiteral("!doctype"),
        QStringLiteral("area"),  QStringLiteral("link"),     QStringLiteral("param")};
    QString result;
    int level = 0;
    qsizetype a = -1;
    const qsizetype len = text.size();
    // Elements left open (option, li, td without end tags) would otherwise
    // indent every following line one blank deeper, and the result would grow
    // with the square of their number.
    constexpr int deepest = 32;
    // Surplus end tags can take the level below zero; only the blanks are bounded, not the count.
    auto blanks = [&] { return QString(qBound(0, level, deepest), QLatin1Char(' ')); };
    // The loop copies from a "<" onwards, so text before the first one is kept here.
    if (!text.startsWith(QLatin1Char('<'))) {
        const qsizetype first = text.indexOf(QLatin1Char('<'));
        result = first < 0 ? text : text.left(first);
    }
    for (;;) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), a + 1);
        if (lt >= 0 && QStringView(text).mid(lt, 2) == QLatin1String("</")) {
            a = lt;
            // Text after a tag stays on that tag's line, up to the next "<" or the end.
            qsizetype b = text.indexOf(QLatin1Char('<'), a + 1);
            if (b < 0)
                b = len;
            --level;
            result += CrLf + blanks() + text.mid(a, b - a);
            continue;
        }
        a = lt;
        if (a < 0)
            break;
        qsizetype b = text.indexOf(QLatin1Char('<'), a + 1);
        if (b < 0)
            b = len;
        result += CrLf + blanks() + text.mid(a, b - a);
        const QString name = TagName(NextTag(text, a)).toLower();
        if (!flat.contains(name) && !name.startsWith(QLatin1Char('!')))
            ++level;
    }
    return result;
}
