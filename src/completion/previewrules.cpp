/*
 * Turns a selection, or a line or caret number, into the text, size or yes-or-no answer a preview
 * needs. Each function works from its arguments alone and keeps no state. entityStripText() sends
 * numeric references through decodeNumericReference() and looks up other entities in the list it
 * is handed; nullopt at either level means there is nothing to show.
 */
#include "completion/previewrules.h"

namespace PreviewRules {

QString linePanelText(int lineIndex)
{
    return QStringLiteral("Line: ") + QString::number(lineIndex + 1);
}

QString characterPanelText(qsizetype selStart)
{
    return QStringLiteral("Character: ") + QString::number(selStart);
}

bool isColourSelection(const QString &sel)
{
    return sel.size() == 7 && sel.startsWith(u'#');
}

bool isPictureSelection(const QString &sel)
{
    // right(3) returns the whole text when it is shorter than three characters, so an empty
    // selection simply matches none of the endings.
    const QString tail = sel.right(3).toLower();
    return tail == u"jpg" || tail == u"gif" || tail == u"bmp";
}

QSize scaledPictureSize(QSize natural)
{
    double w = natural.width();
    double h = natural.height();
    // A square picture takes the second branch. 2200 by 1100 becomes 1100 by 550, and a picture
    // within the limit keeps its size.
    if (w < h) {
        if (h > 1100) {
            // The shorter side is scaled first, while h still holds the natural height; after the
            // next line the factor would be 1.
            w = w * 1100.0 / h;
            h = 1100;
        }
    } else if (w > 1100) {
        h = h * 1100.0 / w;
        w = 1100;
    }
    return QSize(qRound(w), qRound(h));
}

std::optional<char32_t> decodeNumericReference(const QString &digits)
{
    QString number = digits;
    int base = 10;
    if (number.startsWith(u'x') || number.startsWith(u'X')) {
        base = 16;
        number.remove(0, 1);
    }
    // Leading zeros count towards the eight characters, so nine digits are refused even when their
    // value is small.
    if (number.isEmpty() || number.size() > 8)
        return std::nullopt;
    for (const QChar ch : number) {
        // Checked by hand because toULongLong() also takes a sign and surrounding blanks, and
        // isDigit() alone is true for digits of other scripts.
        const bool ok = base == 10 ? ch.isDigit() && ch.unicode() < 128
                                   : (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f')
                                         || (ch >= u'A' && ch <= u'F');
        if (!ok)
            return std::nullopt;
    }
    bool ok = false;
    const qulonglong value = number.toULongLong(&ok, base);
    if (!ok || value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    if (value >= 0x80 && value <= 0x9F) {
        // Pages written on Windows mean their code page here; browsers agree.
        static const char16_t cp1252[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
        };
        // The table starts at 0x80, so 130 reads entry 2 and gives 0x201A.
        return char32_t(cp1252[value - 0x80]);
    }
    return char32_t(value);
}

std::optional<QString> entityStripText(const QString &sel, const QStringList &specialCharacterItems)
{
    // The length check comes first because at(1) below needs a second character.
    if (sel.size() < 2 || !sel.startsWith(u'&') || !sel.endsWith(u';'))
        return std::nullopt;
    if (sel.at(1) == u'#') {
        // Drops the two leading characters and the semicolon: "&#65;" has five characters, so two
        // are taken from index 2, giving "65".
        const std::optional<char32_t> ch = decodeNumericReference(sel.mid(2, sel.size() - 3));
        if (!ch)
            return std::nullopt;
        return QStringLiteral("Numbered entitie = '") + QString::fromUcs4(&*ch, 1) + u'\'';
    }
    for (const QString &item : specialCharacterItems) {
        // For "© - &copy;" p is 1: the text from index 4 is compared, and the first two
        // characters, blank included, are shown. The first matching item wins.
        const qsizetype p = item.indexOf(QStringLiteral(" - "));
        if (p < 0)
            continue;
        // The item's character and the blank after it, then " - " and the reference.
        if (item.mid(p + 3) == sel)
            return QStringLiteral("Entitie = '") + item.left(p + 1) + u'\'';
    }
    return std::nullopt;
}

} // namespace PreviewRules
