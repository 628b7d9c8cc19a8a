/*
 * Turns one set of font choices into text for the document, as HTML elements or as CSS
 * declarations. FontInsertions() picks the form and returns a list either way, so a caller can
 * insert entry after entry without knowing which form it holds. Both forms share FontColorText()
 * for the colour. Separately, FontPictures() sorts font names and pairs them with picture keys
 * that also stand in FontImageKeys().
 */
#include "dialogs/elements/fontmarkup.h"

#include "commands/fontlist.h"
#include "document/tagreader.h"
#include "document/textutils.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

int FontSizePoints(const QString &size)
{
    static const int points[] = {8, 10, 12, 14, 18, 24, 36};
    // Exactly one character is accepted, so "10" and "+1" give 0. "3" reads entry 2 and gives 12.
    if (size.size() == 1 && size.at(0) >= QLatin1Char('1') && size.at(0) <= QLatin1Char('7'))
        return points[size.at(0).unicode() - u'1'];
    return 0;
}

QString FontColorText(const QString &selectedColor)
{
    // toUInt() gives 0 for a text it cannot read, and the mask keeps only the three colour bytes.
    return ColorToHtml(selectedColor.toUInt() & 0xFFFFFF);
}

QStringList BuildFontTags(const FontChoices &c)
{
    // Size and face each bring the blank that parts them from what follows; an unset choice adds
    // nothing, blank included.
    QString sizePart;
    if (!c.size.isEmpty())
        sizePart = QStringLiteral("size=") + QuotedAttributeValue(c.size) + QLatin1Char(' ');
    QString facePart;
    if (!c.faces.isEmpty())
        facePart = QStringLiteral("face=") + QuotedAttributeValue(c.faces.join(QLatin1Char(','))) + QLatin1Char(' ');
    QString colourPart;
    if (!c.selectedColor.isEmpty())
        colourPart = QStringLiteral("color=\"#") + FontColorText(c.selectedColor) + QLatin1Char('"');

    // The font element comes first even with no attribute set, so the list is never empty.
    QStringList out{QStringLiteral("<font ") + sizePart + facePart + colourPart + QStringLiteral("></font>")};
    if (c.superscript)
        out << QStringLiteral("<sup></sup>");
    if (c.subscript)
        out << QStringLiteral("<sub></sub>");
    if (c.bold)
        out << QStringLiteral("<b></b>");
    if (c.italic)
        out << QStringLiteral("<i></i>");
    if (c.strike)
        out << QStringLiteral("<strike></strike>");
    if (c.underline)
        out << QStringLiteral("<u></u>");
    return out;
}

QString BuildFontStyle(const FontChoices &c)
{
    // Each face brings its own quotes and a comma: Arial and Verdana end up as 'Arial','Verdana'
    // once the last comma is cut.
    QString family = QStringLiteral(" font-family:");
    for (const QString &face : c.faces)
        family += QLatin1Char('\'') + face + QStringLiteral("',");
    // The last character goes: the comma after the last font, or the colon
    // when there is none.
    family.chop(1);
    QString out = family + QLatin1Char(';') + kLineEnd;

    // 0 means the text is no HTML size, and it is then written as typed: "3" becomes 12, "14pt"
    // stays "14pt".
    const int points = FontSizePoints(c.size);
    out += QStringLiteral(" font-size:") + (points ? QString::number(points) : c.size) + QLatin1Char(';') + kLineEnd;
    if (!c.selectedColor.isEmpty())
        out += QStringLiteral(" color:#") + FontColorText(c.selectedColor) + QLatin1Char(';') + kLineEnd;
    if (c.bold)
        out += QStringLiteral(" font-weight:bold;") + kLineEnd;
    if (c.italic)
        out += QStringLiteral(" font-style:italic;") + kLineEnd;
    // Both lines share one declaration because a second text-decoration would override the first.
    // The blank before line-through parts the two values.
    if (c.underline || c.strike) {
        out += QStringLiteral(" text-decoration:");
        if (c.underline)
            out += QStringLiteral("underline");
        if (c.strike)
            out += QStringLiteral(" line-through");
        out += QLatin1Char(';') + kLineEnd;
    }
    // vertical-align takes a single value, so superscript wins when both switches are on; the
    // element form writes both.
    if (c.superscript)
        out += QStringLiteral(" vertical-align:super;") + kLineEnd;
    else if (c.subscript)
        out += QStringLiteral(" vertical-align:sub;") + kLineEnd;
    return out;
}

QStringList FontInsertions(const FontChoices &c)
{
    // The CSS form is a single entry, with all its declarations going in at once.
    return c.styleForm ? QStringList{BuildFontStyle(c)} : BuildFontTags(c);
}

const QStringList &FontImageKeys()
{
    // The order matters: FontPictures() takes the first key for the first font, so a new key at
    // the front would change that picture.
    static const QStringList keys{
        QStringLiteral("underline"), QStringLiteral("truetype"), QStringLiteral("italic"),
        QStringLiteral("bold"),      QStringLiteral("color"),    QStringLiteral("font"),
        QStringLiteral("remove"),    QStringLiteral("sub"),      QStringLiteral("sup"),
        QStringLiteral("strike"),    QStringLiteral("preview"),  QStringLiteral("style"),
    };
    return keys;
}

QList<FontPicture> FontPictures(const QStringList &names)
{
    QList<FontPicture> out;
    // Sorting comes before the loop because index 0 gets its picture by position, whatever kind of
    // font it is.
    const QStringList sorted = FontList::sorted(names);
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        QString key;
        if (i == 0) {
            key = FontImageKeys().first();
        } else {
            switch (FontList::iconFor(sorted[i])) {
            case FontIcon::Web: key = QStringLiteral("font"); break;
            // The key stays empty, which means no picture.
            case FontIcon::None: break;
            case FontIcon::Plain: key = QStringLiteral("truetype"); break;
            }
        }
        out.append({sorted[i], key});
    }
    return out;
}
