#include "dialogs/elements/fadedtext.h"

#include <cmath>

namespace {

// Longest colour text read: "RRGGBB" without its "#". Longer ones would reach
// past the blue byte, and the dialog has no colour to show for them.
constexpr qsizetype kColourDigits = 6;

int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// One character as the gradient sees it: a pair of surrogates is one
// character, so a letter outside the first plane is never cut in two.
qsizetype characterLength(const QString &text, qsizetype i)
{
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

quint64 Hex2Dec(const QString &hex)
{
    if (hex.isEmpty() || hex.size() > 255)
        return 0;
    quint64 value = 0;
    for (const QChar ch : hex) {
        const int digit = hexDigit(ch);
        if (digit < 0)
            return 0;
        value = value * 16 + quint64(digit);
    }
    return value;
}

quint32 HTML2RGB(const QString &hexColor)
{
    QString digits = hexColor;
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    if (digits.size() > kColourDigits)
        return 0;
    quint32 value = 0;
    quint32 weight = 1;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        value += quint32(Hex2Dec(digits.mid(i, 2))) * weight;
        weight *= 256;
    }
    return value;
}

bool LegalHex(const QString &value)
{
    if (value.size() != 7 || value.at(0) != QLatin1Char('#'))
        return false;
    // The character codes of 0-9, ":" and A-F, looked up as text.
    static const QString codes = QStringLiteral(" 48 49 50 51 52 53 54 55 56 57 58 65 66 67 68 69 70 ");
    for (qsizetype i = 1; i < 7; ++i) {
        const QString code = QString::number(value.at(i).toUpper().unicode());
        if (!codes.contains(code))
            return false;
    }
    return true;
}

ColorBytes RGB2Bytes(quint32 rgbColor)
{
    return {rgbColor % 256, (rgbColor / 256) % 256, rgbColor / 65536};
}

ColorBytes HTML2Bytes(const QString &hexColor)
{
    return RGB2Bytes(HTML2RGB(hexColor));
}

QString RGB2HTML(quint32 rgbColor)
{
    const ColorBytes b = RGB2Bytes(rgbColor);
    const auto hex = [](quint32 n) {
        return QString::number(n, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    };
    return QLatin1Char('#') + hex(b.red) + hex(b.green) + hex(b.blue);
}

QString GenerateCode(const QString &text, quint32 color1, quint32 color2)
{
    QString result;
    if (text.isEmpty())
        return result;
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); i += characterLength(text, i))
        ++length;
    const double n = double(length + 1);
    const ColorBytes start = RGB2Bytes(color1);
    const ColorBytes end = RGB2Bytes(color2);
    const double startParts[3] = {double(start.red), double(start.green), double(start.blue)};
    const qint64 d[3] = {qint64(start.red) - qint64(end.red), qint64(start.green) - qint64(end.green),
                         qint64(start.blue) - qint64(end.blue)};

    qsizetype step = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype size = characterLength(text, i);
        ++step;
        quint32 parts[3];
        for (int k = 0; k < 3; ++k) {
            // Divide, multiply, subtract, then round down, in this order: the
            // last digit of each component depends on it.
            const double v = std::floor(startParts[k] - (double(d[k]) / n) * double(step));
            parts[k] = quint32(qBound(0.0, v, 4294967295.0));
        }
        const quint32 colour = parts[0] + 256 * parts[1] + 65536 * parts[2];
        result += QStringLiteral("<font color=\"") + RGB2HTML(colour) + QStringLiteral("\">")
                  + text.mid(i, size) + QStringLiteral("</font>");
        i += size;
    }
    return result;
}
