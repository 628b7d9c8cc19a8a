/*
 * Turns drags and typed box values into a colour and keeps that colour in step with its HSB
 * triple. The drag and typed-value methods only return the colour they ask for; here Accept alone
 * writes CurrentColor, so a returned colour takes effect once it is passed there. HSB input writes
 * CurrentHSB and derives the colour from it, while RGB input marks the triple stale so that Accept
 * recomputes it from the new colour.
 */
#include "colour/pickerstate.h"

#include "colour/olecolor.h"

#include <Qt>

using namespace ColorModels;

namespace {

// Blue is the fallback, so an HSB mode would give 2 as well; BarDrag returns for those modes
// before it calls this.
int channelOf(PickerMode mode)
{
    return mode == PickerMode::Red ? 0 : mode == PickerMode::Green ? 1 : 2;
}

} // namespace

ColorPickerState::ColorPickerState()
    : WebSafeTable(MakeWebSafeTable())
{
}

bool ColorPickerState::Accept(qint32 &c)
{
    // Snapping writes through the reference and comes before the comparison, so two colours that
    // snap to the same value count as no change.
    if (WebSafeOnly)
        c = SnapWebSafe(c, WebSafeTable);
    // The colour alone is not enough, since different triples can share one: at brightness 0 any
    // hue is black, yet the hue box has to follow.
    if (SameTriple(LastHSB, CurrentHSB) && c == CurrentColor)
        return false;
    CurrentColor = c;
    LastHSB = CurrentHSB;
    if (HSBStale())
        CurrentHSB = ColorToHSB(c);
    return true;
}

PickerTexts ColorPickerState::Texts(const QLocale &locale) const
{
    const RgbBytes c = Channels(CurrentColor);
    PickerTexts t;
    t.red = QString::number(c.r);
    t.green = QString::number(c.g);
    t.blue = QString::number(c.b);
    // Taken from the triple, not the colour, so a chosen hue stays visible on a grey, which has
    // none of its own.
    t.hue = WholeText(CurrentHSB[0]);
    t.sat = WholeText(CurrentHSB[1]);
    t.bri = WholeText(CurrentHSB[2]);
    const CMYKBytes k = ColorToCMYK(CurrentColor);
    t.cyan = QString::number(k.c);
    t.magenta = QString::number(k.m);
    t.yellow = QString::number(k.y);
    t.black = QString::number(k.k);
    const Triple lab = XYZToLab(ColorToXYZ(CurrentColor));
    t.labL = OneDecimalText(lab[0], locale);
    t.labA = OneDecimalText(lab[1], locale);
    t.labB = OneDecimalText(lab[2], locale);
    t.hex = HexText(CurrentColor);
    return t;
}

qint32 ColorPickerState::BarDrag(PickerMode mode, double y, int BH)
{
    // The last row is BH - 1, so it reaches the end of the range, and the floor of 1 prevents a
    // division by zero. With BH 258, y 0 gives hue 359 and y 257 gives hue 0.
    const double span = qMax(BH - 1, 1);
    // The top of the bar is the largest value, its bottom row 0.
    switch (mode) {
    case PickerMode::Hue:
        CurrentHSB[0] = 359 - ClampValue(y * 359 / span, 0, 359);
        return HSBToColor(CurrentHSB);
    case PickerMode::Saturation:
        CurrentHSB[1] = 100 - ClampValue(y * 100 / span, 0, 100);
        return HSBToColor(CurrentHSB);
    case PickerMode::Brightness:
        CurrentHSB[2] = 100 - ClampValue(y * 100 / span, 0, 100);
        return HSBToColor(CurrentHSB);
    default:
        break;
    }
    MarkStale();
    const int level = RoundLong(255 - ClampValue(y * 255 / span, 0, 255));
    const RgbBytes c = Channels(CurrentColor);
    int bytes[3] = { c.r, c.g, c.b };
    bytes[channelOf(mode)] = level;
    return MakeColor(bytes[0], bytes[1], bytes[2]);
}

qint32 ColorPickerState::FieldDrag(PickerMode mode, double x, double y, int W, int H)
{
    const double across = qMax(W - 1, 1), down = qMax(H - 1, 1);
    switch (mode) {
    case PickerMode::Hue:
        CurrentHSB[1] = ClampValue(x * 100 / across, 0, 100);
        CurrentHSB[2] = 100 - ClampValue(y * 100 / down, 0, 100);
        return HSBToColor(CurrentHSB);
    case PickerMode::Saturation:
        CurrentHSB[0] = ClampValue(x * 359 / across, 0, 359);
        CurrentHSB[2] = 100 - ClampValue(y * 100 / down, 0, 100);
        return HSBToColor(CurrentHSB);
    case PickerMode::Brightness:
        CurrentHSB[0] = ClampValue(x * 359 / across, 0, 359);
        CurrentHSB[1] = 100 - ClampValue(y * 100 / down, 0, 100);
        return HSBToColor(CurrentHSB);
    default:
        break;
    }
    MarkStale();
    const int xv = RoundLong(ClampValue(x * 255 / across, 0, 255));
    const int yv = RoundLong(255 - ClampValue(y * 255 / down, 0, 255));
    const RgbBytes c = Channels(CurrentColor);
    // The field sets the two channels the bar does not show, x the first and y the second in red,
    // green, blue order.
    switch (mode) {
    case PickerMode::Red: return MakeColor(c.r, xv, yv);
    case PickerMode::Green: return MakeColor(xv, c.g, yv);
    default: return MakeColor(xv, yv, c.b);
    }
}

qint32 ColorPickerState::TypedRGB(const QString &red, const QString &green, const QString &blue)
{
    MarkStale();
    auto byte = [](const QString &text) { return int(RoundByte(ClampValue(BoxNumber(text), 0, 255))); };
    return MakeColor(byte(red), byte(green), byte(blue));
}

qint32 ColorPickerState::TypedHSB(const QString &hue, const QString &sat, const QString &bri)
{
    CurrentHSB = { ClampValue(BoxNumber(hue), 0, 359), ClampValue(BoxNumber(sat), 0, 100),
                   ClampValue(BoxNumber(bri), 0, 100) };
    return HSBToColor(CurrentHSB);
}

// For example "12.5abc" gives 12.5, "1e" gives 1 and "." gives 0.
double ColorPickerState::BoxNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString number;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += text[i++];
    bool digits = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        number += text[i++];
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        number += text[i++];
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            number += text[i++];
            digits = true;
        }
    }
    if (!digits)
        return 0;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        if (j < n && text[j] >= u'0' && text[j] <= u'9') {
            number += text.mid(i, j - i);
            while (j < n && text[j] >= u'0' && text[j] <= u'9')
                number += text[j++];
        }
    }
    bool ok = false;
    // The C locale keeps "." as the decimal point whatever the user's format is.
    const double v = QLocale::c().toDouble(number, &ok);
    // A number too large for a double reads as no number at all.
    return ok && qIsFinite(v) ? v : 0;
}

std::optional<QString> ColorPickerState::ArrowStep(const QString &text, int key, double upper,
                                                   const QLocale &locale)
{
    bool ok = false;
    const double v = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !qIsFinite(v))
        return std::nullopt;
    double stepped;
    // The limits are tested before the step, so 0.5 cannot go down and the result is never
    // negative.
    if (key == Qt::Key_Up && v < upper)
        stepped = v + 1;
    else if (key == Qt::Key_Down && v >= 1)
        stepped = v - 1;
    else
        return std::nullopt;
    // Without this option 2000 could step down to "1,999", which BoxNumber would read as 1.
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(stepped, 'g', QLocale::FloatingPointShortest);
}
