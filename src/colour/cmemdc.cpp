/*
 * A drawing surface with the calls and rules of Windows GDI, carried out by a QPainter. Init
 * either makes a bitmap with its own painter or adopts the caller's painter, and Destroy undoes
 * that. Brushes, pens and fonts are handles: the surface remembers the tool it displaced, owns the
 * one it was given, and puts the first back before deleting the second. Colours are integers with
 * red in the low byte, passed through TranslateColor, with NoColor for none. Copies to other
 * painters start from a snapshot taken by pixels().
 */
#include "colour/cmemdc.h"

#include "colour/colormodels.h"
#include "platform/units.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <cmath>

namespace {

// The mask drops the top byte, leaving the 24 colour bits.
QColor colorOf(qint32 value)
{
    return Units::colorFromValue(quint32(value) & 0xFFFFFFu);
}

// Red 0x12, green 0x34, blue 0x56 give 0x563412. Alpha is left out, so comparisons by this value
// ignore it.
qint32 valueOf(QRgb p)
{
    return qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16);
}

// Gradient vertices carry 16-bit channels: the byte times 256.
qint16 VertexRed(qint32 c) { return qint16((c & 0xFF) * 256); }
qint16 VertexGreen(qint32 c) { return qint16(((c / 256) & 0xFF) * 256); }
qint16 VertexBlue(qint32 c) { return qint16(((c / 65536) & 0xFF) * 256); }
// A byte of 255 becomes 65280, which a qint16 holds as -256. Reading it back as quint16 before the
// shift restores 255; shifting the signed value would not.
QColor vertexColor(qint32 c)
{
    return QColor(quint16(VertexRed(c)) >> 8, quint16(VertexGreen(c)) >> 8, quint16(VertexBlue(c)) >> 8);
}

// SRCCOPY and codes not listed end up as a plain copy.
QPainter::CompositionMode ropMode(qint32 rop)
{
    switch (rop) {
    case SRCAND: return QPainter::RasterOp_SourceAndDestination;
    case SRCPAINT: return QPainter::RasterOp_SourceOrDestination;
    case SRCINVERT: return QPainter::RasterOp_SourceXorDestination;
    case NOTSRCCOPY: return QPainter::RasterOp_NotSource;
    case SRCANDNOTDEST: return QPainter::RasterOp_NotSourceAndDestination;
    default: return QPainter::CompositionMode_Source;
    }
}

// Pen drawing modes 1..16, black to white.
QPainter::CompositionMode rop2Mode(int rop2)
{
    // Mode 13, the plain copy pen, has no case of its own and takes the default, as would a number
    // out of range.
    switch (rop2) {
    case 1: return QPainter::RasterOp_ClearDestination;
    case 2: return QPainter::RasterOp_NotSourceAndNotDestination;
    case 3: return QPainter::RasterOp_NotSourceAndDestination;
    case 4: return QPainter::RasterOp_NotSource;
    case 5: return QPainter::RasterOp_SourceAndNotDestination;
    case 6: return QPainter::RasterOp_NotDestination;
    case 7: return QPainter::RasterOp_SourceXorDestination;
    case 8: return QPainter::RasterOp_NotSourceOrNotDestination;
    case 9: return QPainter::RasterOp_SourceAndDestination;
    case 10: return QPainter::RasterOp_NotSourceXorDestination;
    case 11: return QPainter::CompositionMode_Destination;
    case 12: return QPainter::RasterOp_NotSourceOrDestination;
    case 14: return QPainter::RasterOp_SourceOrNotDestination;
    case 15: return QPainter::RasterOp_SourceOrDestination;
    case 16: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// Falls back from the device to the primary screen, then to 96 when there is no screen.
int dpiY(const QPaintDevice *device)
{
    if (device && device->logicalDpiY() > 0)
        return device->logicalDpiY();
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

// Rectangles are left, top, right, bottom with the right and bottom edges left out.
QRect edges(int l, int t, int r, int b)
{
    // QRect built from two points includes both, hence the - 1: edges(0, 0, 10, 5) is 10 wide and
    // 5 high, and equal left and right edges give an empty rectangle.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

StdFont describe(const QFont &font, const QPaintDevice *device)
{
    const QFontMetrics fm(font, const_cast<QPaintDevice *>(device));
    StdFont f;
    f.Name = font.family().left(79);
    f.Italic = font.italic();
    f.Underline = font.underline();
    f.Strikethrough = font.strikeOut();
    f.Weight = font.weight();
    f.Bold = f.Weight >= 600;
    // The size comes from the line height in pixels, not from the font's own point size: 16 pixels
    // at 96 dpi give 12.
    f.Size = fm.height() * 72.0 / dpiY(device);
    return f;
}

QFont toQFont(const StdFont &f, int dpi)
{
    QFont font;
    // A face name longer than 31 characters never fitted the font record; keep it within.
    font.setFamily(f.Name.left(31));
    // Rounds the product first and then divides in whole numbers, dropping the fraction: size 10
    // at 96 dpi is 960 / 72, so 13 pixels. A product too large for an int, or not a number, gives
    // 0, and the font then keeps its default size.
    const double scaled = std::nearbyint(f.Size * dpi);
    const qint64 pixels = std::abs(scaled) < 2147483647.0 ? qint64(scaled) / 72 : 0;
    if (pixels > 0)
        font.setPixelSize(int(pixels));
    // A weight of 0 or less counts as not given and leaves the choice to Bold. The bounds below
    // are the range QFont accepts.
    const int weight = f.Weight > 0 ? f.Weight : (f.Bold ? 700 : 400);
    font.setWeight(QFont::Weight(qBound(1, weight, 1000)));
    font.setItalic(f.Italic);
    font.setUnderline(f.Underline);
    font.setStrikeOut(f.Strikethrough);
    return font;
}

// Pixels of the colour become fully transparent black.
QImage withoutColour(const QImage &image, qint32 colour)
{
    // The conversion supplies the alpha channel that the cleared pixels need, and the caller's
    // image stays unchanged.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if (valueOf(line[x]) == colour)
                line[x] = 0;
    }
    return out;
}

// Picture sizes are stored in himetric units, hundredths of a millimetre, and are rounded to whole
// pixels here.
QSize pictureSize(const StdPicture &pic)
{
    return QSize(ColorModels::RoundLong(HimetricToPixels(pic.Width)),
                 ColorModels::RoundLong(HimetricToPixels(pic.Height)));
}

} // namespace

int PixelsToHimetric(int pixels)
{
    // An inch is 2540 himetric or 1440 twips. With 15 twips to a pixel, 96 pixels are 1440 twips
    // and so 2540 himetric.
    return ColorModels::RoundLong(pixels * Units::TwipsPerPixel * 2540 / 1440);
}

double HimetricToPixels(double himetric)
{
    // Leaves the fraction in; pictureSize does the rounding.
    return himetric * 1440 / 2540 / Units::TwipsPerPixel;
}

cMemDC::cMemDC() = default;

cMemDC::~cMemDC()
{
    // For an adopted painter this puts its own tools back and leaves the painter alive.
    Destroy();
}

int cMemDC::FontHeight() const
{
    if (!IsCreated())
        return 0;
    // Measured against the surface's device, so the result follows its resolution.
    return QFontMetrics(m_selFont->font, m_dc->device()).height();
}

std::optional<StdFont> cMemDC::Font() const
{
    if (!IsCreated())
        return std::nullopt;
    StdFont f = describe(m_selFont->font, m_dc->device());
    // QFont has no charset, so it is kept beside the font and added here.
    f.Charset = m_selFont->charset;
    return f;
}

void cMemDC::setFont(const StdFont &oValue)
{
    if (!IsCreated())
        return;
    auto *font = new GdiFont;
    font->font = toQFont(oValue, dpiY(m_dc->device()));
    font->charset = oValue.Charset;
    // The painter goes back to its original font before the old one is deleted, so m_selFont never
    // points at freed memory. Clearing m_displacedFont lets the selection below record the
    // original again.
    if (m_font) {
        if (m_displacedFont) {
            selectFont(m_displacedFont);
            m_displacedFont = nullptr;
        }
        delete m_font;
    }
    const HFONT out = selectFont(font);
    m_font = font;
    if (!m_displacedFont)
        m_displacedFont = out;
}

qint32 cMemDC::ForeColor() const
{
    return IsCreated() ? m_textColor : 0;
}

void cMemDC::setForeColor(qint32 NewValue)
{
    // A value that translates to NoColor leaves the text colour as it was.
    const qint32 c = TranslateColor(NewValue);
    if (IsCreated() && c != NoColor)
        m_textColor = c;
}

qint32 cMemDC::BackColor() const
{
    return IsCreated() ? m_bkColor : 0;
}

void cMemDC::setBackColor(qint32 NewValue)
{
    const qint32 c = TranslateColor(NewValue);
    if (!IsCreated() || c == NoColor)
        return;
    m_bkColor = c;
    // The painter needs the colour as well, for the gaps it fills in opaque mode; m_bkColor serves
    // pattern brushes and ExtTextOut.
    m_dc->setBackground(colorOf(c));
}

int cMemDC::BackStyle() const
{
    return IsCreated() ? m_bkMode : 0;
}

void cMemDC::setBackStyle(int NewValue)
{
    // Values other than the two known modes are ignored.
    if (!IsCreated() || (NewValue != TRANSPARENT && NewValue != OPAQUE))
        return;
    m_bkMode = NewValue;
    m_dc->setBackgroundMode(NewValue == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
}

// Made on first use and kept by the surface until Destroy, so callers must not delete it. It
// stores bits, not colours; resolve() colours them when the brush is selected or used for a fill.
HBRUSH cMemDC::DotBrush()
{
    if (!IsCreated())
        return nullptr;
    if (!m_dotBrush) {
        // A one-pixel checkerboard: rows alternate between the bytes AA and 55.
        m_dotBrush = new GdiBrush;
        m_dotBrush->pattern = true;
        for (int row = 0; row < 8; ++row)
            m_dotBrush->rows[row] = row % 2 ? 0x55 : 0xAA;
    }
    return m_dotBrush;
}

namespace {
// Selects a brush or pen the surface is given and deletes the one it held, unless
// that one is still wanted: the same handle set again, or the cached dot brush.
template<typename Handle, typename Select>
void replaceSelected(Handle lValue, Handle &current, Handle &displaced, Handle keep, Select select)
{
    // Selecting comes before deleting, so the painter's current tool is never a freed one. Setting
    // A, then B, then null: A displaces the original, which is remembered and not deleted; B
    // displaces A, which is deleted; null brings the original back and deletes B.
    Handle out = nullptr;
    if (lValue) {
        out = select(lValue);
        if (!displaced)
            displaced = out;
    } else if (displaced) {
        out = select(displaced);
        displaced = nullptr;
    }
    // The test against current spares a tool the surface was never given, such as the painter's
    // original.
    if (out && out == current && out != keep && out != lValue)
        delete out;
    current = lValue;
}
} // namespace

void cMemDC::setBrush(HBRUSH lValue)
{
    // The surface owns the brush from here on. Passing m_dotBrush as the one to keep stops the
    // cached brush from being deleted when another replaces it.
    if (IsCreated())
        replaceSelected(lValue, m_brush, m_displacedBrush, m_dotBrush, [this](HBRUSH b) { return selectBrush(b); });
}

void cMemDC::setPen(HPEN lValue)
{
    // No pen is cached, so there is none to spare.
    if (IsCreated())
        replaceSelected(lValue, m_pen, m_displacedPen, HPEN(nullptr), [this](HPEN p) { return selectPen(p); });
}

std::optional<StdPicture> cMemDC::Image() const
{
    if (!IsCreated())
        return std::nullopt;
    // The picture holds its own copy of the pixels; later drawing does not change it.
    return BitmapToPicture(pixels());
}

int cMemDC::DrawMode() const
{
    return IsCreated() ? m_rop2 : 0;
}

void cMemDC::setDrawMode(int dwValue)
{
    // The mode affects DrawLine, Rectangle and DrawEllipse; fills, text and copies do not read it.
    if (IsCreated() && dwValue >= 1 && dwValue <= 16)
        m_rop2 = dwValue;
}

StdFont cMemDC::SystemIconFont()
{
    const QFont font = QGuiApplication::font();
    StdFont f;
    f.Name = font.family();
    f.Italic = font.italic();
    f.Underline = font.underline();
    f.Strikethrough = font.strikeOut();
    f.Weight = font.weight();
    f.Bold = f.Weight >= 600;
    // pointSizeF() is negative for a font set in pixels, so the size is then worked out from the
    // pixel size.
    f.Size = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / dpiY(nullptr);
    return f;
}

// Starts the surface afresh and returns its painter. With hMemoryDC it draws on that painter,
// which stays the caller's; otherwise it makes a bitmap. hParentDC lends its colours and font and
// becomes the target of copies that name none, so it must outlive those copies.
HDC cMemDC::Init(int PixelWidth, int PixelHeight, HDC hParentDC, HDC hMemoryDC)
{
    if (IsCreated())
        Destroy();
    m_width = PixelWidth;
    m_height = PixelHeight;
    m_parent = hParentDC;
    m_rop2 = R2_COPYPEN;
    m_current = QPoint();
    if (hMemoryDC) {
        m_dc = hMemoryDC;
        m_ownsImage = false;
        // The painter's tools are copied into members, so that Destroy has something to select
        // back.
        m_dcBrush.brush = m_dc->brush();
        m_dcPen.pen = m_dc->pen();
        m_dcFont.font = m_dc->font();
        // QPainter has no text colour of its own; the pen's colour stands in for it.
        m_textColor = qint32(Units::valueFromColor(m_dc->pen().color()));
        m_bkColor = qint32(Units::valueFromColor(m_dc->background().color()));
        m_bkMode = m_dc->backgroundMode() == Qt::OpaqueMode ? OPAQUE : TRANSPARENT;
    } else {
        // A new bitmap starts black, at the screen's resolution so fonts measure as on screen.
        m_image = QImage(qMax(PixelWidth, 1), qMax(PixelHeight, 1), QImage::Format_RGB32);
        m_image.fill(Qt::black);
        // Dots per metre: 96 dpi gives 3780.
        const int dpm = qRound(dpiY(nullptr) / 0.0254);
        m_image.setDotsPerMeterX(dpm);
        m_image.setDotsPerMeterY(dpm);
        m_dc = new QPainter(&m_image);
        m_ownsImage = true;
        // The state of a fresh GDI memory context: white brush, thin black pen, black text on
        // opaque white.
        m_dcBrush.brush = QBrush(Qt::white);
        m_dcPen.pen = QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        m_dcFont.font = QGuiApplication::font();
        m_textColor = 0;
        m_bkColor = 0xFFFFFF;
        m_bkMode = OPAQUE;
    }
    // These point at members, not heap objects, and must never be deleted. They have to be set
    // before setFont below, which remembers the selected font as the displaced one.
    m_selBrush = &m_dcBrush;
    m_selPen = &m_dcPen;
    m_selFont = &m_dcFont;
    m_dc->setBrush(m_dcBrush.brush);
    m_dc->setPen(m_dcPen.pen);
    m_dc->setFont(m_dcFont.font);
    if (hParentDC) {
        m_textColor = qint32(Units::valueFromColor(hParentDC->pen().color()));
        m_bkColor = qint32(Units::valueFromColor(hParentDC->background().color()));
        m_bkMode = hParentDC->backgroundMode() == Qt::OpaqueMode ? OPAQUE : TRANSPARENT;
        setFont(describe(hParentDC->font(), hParentDC->device()));
    }
    // Done last, so the painter gets the final colours whether they came from the defaults, the
    // adopted painter or the parent.
    m_dc->setBackground(colorOf(m_bkColor));
    m_dc->setBackgroundMode(m_bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    return m_dc;
}

// Works in two passes: first every displaced tool is selected again, then the given ones are
// deleted. The other order would leave the selection pointing at freed tools.
void cMemDC::Destroy()
{
    if (!IsCreated())
        return;
    if (m_displacedPen) {
        selectPen(m_displacedPen);
        m_displacedPen = nullptr;
    }
    if (m_displacedBrush) {
        selectBrush(m_displacedBrush);
        m_displacedBrush = nullptr;
    }
    if (m_displacedFont) {
        selectFont(m_displacedFont);
        m_displacedFont = nullptr;
    }
    delete m_pen;
    m_pen = nullptr;
    // The current brush can be the cached dot brush, which is deleted once, below.
    if (m_brush != m_dotBrush)
        delete m_brush;
    m_brush = nullptr;
    delete m_dotBrush;
    m_dotBrush = nullptr;
    delete m_font;
    m_font = nullptr;
    // An adopted painter belongs to the caller: it stays, and the surface with it.
    if (m_ownsImage) {
        // The painter has to finish before the image it draws on is released.
        m_dc->end();
        delete m_dc;
        m_dc = nullptr;
        m_image = QImage();
        m_ownsImage = false;
    }
}

QRect cMemDC::substituted(int LeftX, int TopY, int RightX, int BottomY) const
{
    // A right or bottom edge smaller than its opposite means the surface's own edge, so (0, 0, -1,
    // -1) is the whole surface.
    return edges(LeftX, TopY, RightX < LeftX ? m_width : RightX, BottomY < TopY ? m_height : BottomY);
}

QBrush cMemDC::resolve(const GdiBrush &b) const
{
    if (!b.pattern)
        return b.brush;
    QImage tile(8, 8, QImage::Format_RGB32);
    // Set bits take the background colour and clear bits the text colour, as GDI does with
    // two-colour patterns. The highest bit is the leftmost pixel.
    const QRgb set = colorOf(m_bkColor).rgb(), clear = colorOf(m_textColor).rgb();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.setPixel(x, y, (b.rows[y] >> (7 - x)) & 1 ? set : clear);
    return QBrush(tile);
}

HBRUSH cMemDC::selectBrush(HBRUSH b)
{
    const HBRUSH old = m_selBrush;
    m_selBrush = b;
    // A pattern gets its colours at this moment; a later colour change shows once the brush is
    // selected again.
    m_dc->setBrush(resolve(*b));
    return old;
}

HPEN cMemDC::selectPen(HPEN p)
{
    const HPEN old = m_selPen;
    m_selPen = p;
    m_dc->setPen(p->pen);
    return old;
}

HFONT cMemDC::selectFont(HFONT f)
{
    const HFONT old = m_selFont;
    m_selFont = f;
    m_dc->setFont(f->font);
    return old;
}

// Takes a copy of the surface, so a picture can be drawn back onto the surface it came from. An
// adopted painter can be read when it draws on an image or a pixmap; for other devices the result
// is black.
QImage cMemDC::pixels() const
{
    if (m_ownsImage)
        return m_image.copy(0, 0, m_width, m_height);
    QPaintDevice *device = m_dc ? m_dc->device() : nullptr;
    if (device && device->devType() == QInternal::Image)
        return static_cast<QImage *>(device)->copy(0, 0, m_width, m_height).convertToFormat(QImage::Format_RGB32);
    if (device && device->devType() == QInternal::Pixmap)
        return static_cast<QPixmap *>(device)->toImage().copy(0, 0, m_width, m_height).convertToFormat(
            QImage::Format_RGB32);
    QImage blank(qMax(m_width, 1), qMax(m_height, 1), QImage::Format_RGB32);
    blank.fill(Qt::black);
    return blank;
}

void cMemDC::copyTo(HDC dest, const QRect &to, const QImage &from, qint32 rop) const
{
    // Covers calls where neither a target nor a parent was given.
    if (!dest || !dest->isActive() || to.isEmpty())
        return;
    const QPainter::CompositionMode before = dest->compositionMode();
    dest->setCompositionMode(ropMode(rop));
    // drawImage scales the image to the rectangle when their sizes differ, which is what
    // StretchBlt relies on.
    dest->drawImage(to, from);
    dest->setCompositionMode(before);
}

void cMemDC::transparentCopy(HDC dest, int xDest, int yDest, int nWidth, int nHeight, const QImage &src, int xSrc,
                             int ySrc, qint32 mask) const
{
    if (!dest || !dest->isActive() || nWidth <= 0 || nHeight <= 0)
        return;
    // Masked pixels become transparent, so the ordinary blend below leaves the target showing
    // through them. The part is drawn at its own size, without scaling.
    const QImage part = withoutColour(src.copy(xSrc, ySrc, nWidth, nHeight), mask);
    const QPainter::CompositionMode before = dest->compositionMode();
    dest->setCompositionMode(QPainter::CompositionMode_SourceOver);
    dest->drawImage(QPoint(xDest, yDest), part);
    dest->setCompositionMode(before);
}

// Draws a disabled look: each dark pixel of the source appears in the shadow colour, with a
// highlight copy one pixel down and to the right. The rest of the target stays as it is.
void cMemDC::embossBlt(HDC dest, int xDest, int yDest, int nWidth, int nHeight, const QImage &src, int xSrc,
                       int ySrc, qint32 mask, qint32 highlight, qint32 shadow) const
{
    if (!dest || !dest->isActive() || nWidth <= 0 || nHeight <= 0)
        return;
    const qint32 maskColor = TranslateColor(mask);
    const QRgb hl = colorOf(TranslateColor(highlight)).rgb();
    const QRgb sh = colorOf(TranslateColor(shadow)).rgb();
    const QImage part = src.copy(xSrc, ySrc, nWidth, nHeight).convertToFormat(QImage::Format_RGB32);
    // The drawing is what a two-colour copy keeps dark: pixels nearer black than
    // white, the mask colour counting as white.
    auto drawn = [&](int x, int y) {
        const QRgb p = part.pixel(x, y);
        if (valueOf(p) == maskColor)
            return false;
        // 383 is about half of 765, the sum for white: grey 127 sums to 381 and is drawn, grey 128
        // sums to 384 and is not.
        return qRed(p) + qGreen(p) + qBlue(p) < 383;
    };
    QImage overlay(nWidth, nHeight, QImage::Format_ARGB32);
    overlay.fill(Qt::transparent);
    // The loops stop one short because they write at x + 1 and y + 1.
    for (int y = 0; y + 1 < nHeight; ++y)
        for (int x = 0; x + 1 < nWidth; ++x)
            if (drawn(x, y))
                overlay.setPixel(x + 1, y + 1, hl);
    // Runs second, so the shadow wins where it meets a neighbour's highlight.
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            if (drawn(x, y))
                overlay.setPixel(x, y, sh);
    const QPainter::CompositionMode before = dest->compositionMode();
    dest->setCompositionMode(QPainter::CompositionMode_SourceOver);
    dest->drawImage(QPoint(xDest, yDest), overlay);
    dest->setCompositionMode(before);
}

void cMemDC::Cls(qint32 clrFill, HBRUSH hbrFill)
{
    FillRect(0, 0, m_width, m_height, clrFill, hbrFill);
}

void cMemDC::FillRect(int LeftX, int TopY, int RightX, int BottomY, qint32 clrFill, HBRUSH hbrFill)
{
    if (!IsCreated())
        return;
    const QRect r = substituted(LeftX, TopY, RightX, BottomY);
    // A colour takes precedence over a brush; with neither, nothing is drawn.
    if (clrFill != NoColor)
        m_dc->fillRect(r, colorOf(TranslateColor(clrFill)));
    else if (hbrFill)
        m_dc->fillRect(r, resolve(*hbrFill));
}

void cMemDC::FillGradient(int LeftX, int TopY, int RightX, int BottomY, qint32 clrFirst, qint32 clrSecond,
                          bool bVertical)
{
    if (!m_dc)
        return;
    // Edges are taken literally here: a right edge left of the left one draws nothing instead of
    // meaning the surface's edge.
    const QRect r = edges(LeftX, TopY, RightX, BottomY);
    if (r.isEmpty())
        return;
    // Through pixel centres, so the first and last rows or columns carry the end colours.
    QLinearGradient g = bVertical ? QLinearGradient(0, TopY + 0.5, 0, BottomY - 0.5)
                                  : QLinearGradient(LeftX + 0.5, 0, RightX - 0.5, 0);
    g.setColorAt(0, vertexColor(TranslateColor(clrFirst)));
    g.setColorAt(1, vertexColor(TranslateColor(clrSecond)));
    m_dc->fillRect(r, g);
}

void cMemDC::DrawEdge(int LeftX, int TopY, int RightX, int BottomY, int Edge, int Flags)
{
    if (!m_dc)
        return;
    QRect r = substituted(LeftX, TopY, RightX, BottomY);
    // The high bit marks the value as a system colour index for the free TranslateColor to look
    // up.
    const auto sys = [](int index) { return colorOf(::TranslateColor(qint32(0x80000000u + index))); };
    const QColor hl = sys(20), sh = sys(16), dk = sys(21), lt = sys(22), face = sys(15);
    // Draws one ring, a pixel thick, on the sides named in Flags. Right and bottom come after left
    // and top, so they own the shared corners.
    auto border = [&](const QColor &topLeft, const QColor &bottomRight) {
        if (r.isEmpty())
            return;
        if (Flags & BF_LEFT)
            m_dc->fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        if (Flags & BF_TOP)
            m_dc->fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        if (Flags & BF_RIGHT)
            m_dc->fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
        if (Flags & BF_BOTTOM)
            m_dc->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        // Shrinks the rectangle on the sides just drawn, so the next ring lies inside this one and
        // the middle fill covers what is left.
        r.adjust(Flags & BF_LEFT ? 1 : 0, Flags & BF_TOP ? 1 : 0, Flags & BF_RIGHT ? -1 : 0,
                 Flags & BF_BOTTOM ? -1 : 0);
    };
    // The outer ring must come before the inner one, as each call moves inwards. Raised wins if
    // both kinds are set.
    if (Edge & BDR_RAISEDOUTER)
        border(lt, dk);
    else if (Edge & BDR_SUNKENOUTER)
        border(sh, hl);
    if (Edge & BDR_RAISEDINNER)
        border(hl, sh);
    else if (Edge & BDR_SUNKENINNER)
        border(dk, lt);
    if ((Flags & BF_MIDDLE) && !r.isEmpty())
        m_dc->fillRect(r, face);
}

void cMemDC::DrawFrameControl(int LeftX, int TopY, int RightX, int BottomY, int Type_, int Style)
{
    if (!m_dc)
        return;
    // Only the push button is drawn; no caller asks for other frame controls.
    if (Type_ != DFC_BUTTON || (Style & 0xFF) != DFCS_BUTTONPUSH)
        return;
    // A pushed button is the same drawing with both rings sunken.
    const int edge = Style & DFCS_PUSHED ? BDR_SUNKENOUTER | BDR_SUNKENINNER : BDR_RAISEDOUTER | BDR_RAISEDINNER;
    DrawEdge(LeftX, TopY, RightX, BottomY, edge, BF_RECT | BF_MIDDLE);
}

void cMemDC::FrameRect(int LeftX, int TopY, int RightX, int BottomY, qint32 clrFill, HBRUSH hbrFill)
{
    if (!IsCreated())
        return;
    // Unlike FillRect, reversed edges are not replaced by the surface's size; they draw nothing.
    const QRect r = edges(LeftX, TopY, RightX, BottomY);
    if (r.isEmpty())
        return;
    QBrush brush;
    if (clrFill != NoColor)
        brush = colorOf(TranslateColor(clrFill));
    else if (hbrFill)
        brush = resolve(*hbrFill);
    else
        return;
    m_dc->fillRect(QRect(r.left(), r.top(), r.width(), 1), brush);
    m_dc->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), brush);
    m_dc->fillRect(QRect(r.left(), r.top(), 1, r.height()), brush);
    m_dc->fillRect(QRect(r.right(), r.top(), 1, r.height()), brush);
}

void cMemDC::DrawLine(int X1, int Y1, int X2, int Y2, qint32 clrLine, HPEN hpnLine)
{
    if (!IsCreated())
        return;
    // The surface takes the pen over. With neither a colour nor a pen this passes null, which
    // brings the original pen back; outlined() instead keeps the current one in that case.
    setPen(clrLine != NoColor ? CreatePen(clrLine) : hpnLine);
    // A negative X1 continues from the last end point: after a line to (10, 0), DrawLine(-1, 0,
    // 10, 5) runs from (10, 0) to (10, 5).
    if (X1 >= 0)
        m_current = QPoint(X1, Y1);
    const QPainter::CompositionMode before = m_dc->compositionMode();
    m_dc->setCompositionMode(rop2Mode(m_rop2));
    // A flat cap leaves the end point undrawn, so lines join without doubling a pixel.
    QPen pen = m_dc->pen();
    pen.setCapStyle(Qt::FlatCap);
    m_dc->setPen(pen);
    m_dc->drawLine(m_current, QPoint(X2, Y2));
    m_dc->setCompositionMode(before);
    m_current = QPoint(X2, Y2);
}

void cMemDC::BitBlt(HDC hdcDest, int xDest, int yDest, int nWidth, int nHeight, int xSrc, int ySrc, qint32 dwRop)
{
    if (!IsCreated())
        return;
    // A zero width or height stands for the whole surface.
    const int w = nWidth ? nWidth : m_width, h = nHeight ? nHeight : m_height;
    copyTo(hdcDest ? hdcDest : m_parent, QRect(xDest, yDest, w, h), pixels().copy(xSrc, ySrc, w, h), dwRop);
}

void cMemDC::StretchBlt(HDC hdcDest, int xDest, int yDest, int nWidth, int nHeight, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, qint32 dwRop)
{
    if (!IsCreated())
        return;
    const int w = nWidth ? nWidth : m_width, h = nHeight ? nHeight : m_height;
    // The source size has its own defaults, so a zero width on both sides copies without scaling.
    const int sw = nSrcWidth ? nSrcWidth : m_width, sh = nSrcHeight ? nSrcHeight : m_height;
    copyTo(hdcDest ? hdcDest : m_parent, QRect(xDest, yDest, w, h), pixels().copy(xSrc, ySrc, sw, sh), dwRop);
}

void cMemDC::TransBlt(HDC hdcDest, int xDest, int yDest, int nWidth, int nHeight, int xSrc, int ySrc,
                      qint32 clrMask)
{
    if (!IsCreated())
        return;
    // The mask is translated here because transparentCopy compares it with pixels as it is.
    transparentCopy(hdcDest ? hdcDest : m_parent, xDest, yDest, nWidth ? nWidth : m_width,
                    nHeight ? nHeight : m_height, pixels(), xSrc, ySrc, TranslateColor(clrMask));
}

void cMemDC::DisabledBlt(HDC hdcDest, int xDest, int yDest, int nWidth, int nHeight, int xSrc, int ySrc,
                         qint32 clrMask, qint32 clrHighlight, qint32 clrShadow)
{
    if (!IsCreated())
        return;
    // Colours go on untranslated, as embossBlt translates them itself.
    embossBlt(hdcDest ? hdcDest : m_parent, xDest, yDest, nWidth ? nWidth : m_width, nHeight ? nHeight : m_height,
              pixels(), xSrc, ySrc, clrMask, clrHighlight, clrShadow);
}

// The edges are references because DT_CALCRECT draws nothing and writes the needed right and
// bottom back, leaving left and top alone.
void cMemDC::DrawText(const QString &Text, int &LeftX, int &TopY, int &RightX, int &BottomY, int dtFlags)
{
    if (!IsCreated())
        return;
    int flags = 0;
    flags |= dtFlags & DT_CENTER ? Qt::AlignHCenter : dtFlags & DT_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    // Vertical centring and bottom alignment count for single-line text alone; other text starts
    // at the top.
    if (dtFlags & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        flags |= dtFlags & DT_VCENTER ? Qt::AlignVCenter : dtFlags & DT_BOTTOM ? Qt::AlignBottom : Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
    }
    if (dtFlags & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    // Without DT_NOPREFIX an ampersand underlines the next character instead of being printed.
    flags |= dtFlags & DT_NOPREFIX ? 0 : Qt::TextShowMnemonic;
    if (dtFlags & DT_NOCLIP)
        flags |= Qt::TextDontClip;
    const QRect r = edges(LeftX, TopY, RightX, BottomY);
    if (dtFlags & DT_CALCRECT) {
        const QFontMetrics fm(m_selFont->font, m_dc->device());
        // Wrapped text is measured within the given width; otherwise a huge width stands for no
        // limit.
        const int width = dtFlags & DT_WORDBREAK ? qMax(r.width(), 0) : 0x3FFFFFFF;
        const QRect need = fm.boundingRect(QRect(LeftX, TopY, width, 0x3FFFFFFF), flags, Text);
        RightX = LeftX + need.width();
        BottomY = TopY + need.height();
        return;
    }
    const QPen before = m_dc->pen();
    // QPainter writes text in the pen's colour, so the pen is swapped for the call and the
    // selected one put back.
    m_dc->setPen(colorOf(m_textColor));
    m_dc->drawText(r, flags, Text);
    m_dc->setPen(before);
}

void cMemDC::ExtTextOut(const QString &Text, int LeftX, int TopY, int RightX, int BottomY, int xOffset,
                        int yOffset, int etoFlags)
{
    if (!m_dc)
        return;
    const QRect r = edges(LeftX, TopY, RightX, BottomY);
    // Pen and clip both change below; restore() undoes them together.
    m_dc->save();
    if (etoFlags & ETO_OPAQUE)
        m_dc->fillRect(r, colorOf(m_bkColor));
    if (etoFlags & ETO_CLIPPED)
        m_dc->setClipRect(r, Qt::IntersectClip);
    m_dc->setPen(colorOf(m_textColor));
    const QFontMetrics fm(m_selFont->font, m_dc->device());
    // drawText at a point expects the baseline. Adding the ascent makes yOffset the top of the
    // text. Both offsets count from the surface's origin, not from the rectangle.
    m_dc->drawText(QPoint(xOffset, yOffset + fm.ascent()), Text);
    m_dc->restore();
}

void cMemDC::PaintPicture(const StdPicture &oPic, int xDest, int yDest, int nWidth, int nHeight, int xSrc,
                          int ySrc, qint32 dwRop, qint32 clrMask)
{
    const QSize size = pictureSize(oPic);
    // Without a surface, one is made to the picture's own size.
    if (!IsCreated())
        Init(size.width(), size.height());
    nWidth = nWidth ? nWidth : size.width();
    nHeight = nHeight ? nHeight : size.height();
    const qint32 mask = TranslateColor(clrMask);
    // Icons are scaled to the target and blended by their own alpha; the source offset, mask and
    // raster code play no part.
    if (oPic.Type == StdPicture::Icon) {
        const QPainter::CompositionMode before = m_dc->compositionMode();
        m_dc->setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_dc->drawImage(QRect(xDest, yDest, nWidth, nHeight), oPic.image);
        m_dc->setCompositionMode(before);
    } else if (oPic.Type == StdPicture::Bitmap) {
        // With a mask the pixels are blended and dwRop is not used.
        if (mask != NoColor)
            transparentCopy(m_dc, xDest, yDest, nWidth, nHeight, oPic.image, xSrc, ySrc, mask);
        else
            copyTo(m_dc, QRect(xDest, yDest, nWidth, nHeight), oPic.image.copy(xSrc, ySrc, nWidth, nHeight), dwRop);
    }
}

void cMemDC::PaintDisabledPicture(const StdPicture &oPic, int xDest, int yDest, int nWidth, int nHeight, int xSrc,
                                  int ySrc, qint32 clrMask, qint32 clrHighlight, qint32 clrShadow)
{
    const QSize size = pictureSize(oPic);
    if (!IsCreated())
        Init(size.width(), size.height());
    nWidth = nWidth ? nWidth : size.width();
    nHeight = nHeight ? nHeight : size.height();
    // The picture is first painted on a scratch surface filled with the mask colour. Transparent
    // parts of an icon then keep that colour, and embossBlt treats them as background.
    cMemDC work;
    work.Init(nWidth, nHeight);
    work.Cls(clrMask);
    work.PaintPicture(oPic, 0, 0, nWidth, nHeight, xSrc, ySrc, SRCCOPY, NoColor);
    embossBlt(m_dc, xDest, yDest, nWidth, nHeight, work.pixels(), 0, 0, clrMask, clrHighlight, clrShadow);
}

std::optional<StdPicture> cMemDC::ExtractIcon(qint32 clrMask) const
{
    if (!IsCreated())
        return std::nullopt;
    // Pixels of the mask colour become transparent black, as an icon's mask leaves them.
    return IconToPicture(withoutColour(pixels(), clrMask));
}

// The image carries the pixels, while Width and Height give the same size in himetric, as
// pictureSize expects.
StdPicture cMemDC::BitmapToPicture(const QImage &hBmp)
{
    StdPicture pic;
    pic.Type = StdPicture::Bitmap;
    pic.image = hBmp;
    pic.Width = PixelsToHimetric(hBmp.width());
    pic.Height = PixelsToHimetric(hBmp.height());
    return pic;
}

std::optional<StdPicture> cMemDC::IconToPicture(const QImage &hIcon)
{
    if (hIcon.isNull())
        return std::nullopt;
    StdPicture pic;
    pic.Type = StdPicture::Icon;
    // This format has an alpha channel, which PaintPicture needs to blend the icon.
    pic.image = hIcon.convertToFormat(QImage::Format_ARGB32);
    pic.Width = PixelsToHimetric(hIcon.width());
    pic.Height = PixelsToHimetric(hIcon.height());
    return pic;
}

qint32 cMemDC::TranslateColor(qint32 clrColor)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::TranslateColor(clrColor);
}

int cMemDC::TextWidth(const QString &sText) const
{
    if (!IsCreated())
        return 0;
    return QFontMetrics(m_selFont->font, m_dc->device()).horizontalAdvance(sText);
}

int cMemDC::TextHeight(const QString &sText) const
{
    if (!IsCreated())
        return 0;
    return QFontMetrics(m_selFont->font, m_dc->device()).height();
}

void cMemDC::NormalizeRect(int &LeftX, int &TopY, int &RightX, int &BottomY)
{
    if (BottomY < TopY)
        std::swap(TopY, BottomY);
    if (RightX < LeftX)
        std::swap(LeftX, RightX);
}

void cMemDC::SetClipRect(int LeftX, int TopY, int RightX, int BottomY)
{
    if (!IsCreated())
        return;
    // A negative left edge is the signal to switch clipping off.
    if (LeftX < 0) {
        m_dc->setClipping(false);
        return;
    }
    NormalizeRect(LeftX, TopY, RightX, BottomY);
    m_dc->setClipRect(edges(LeftX, TopY, RightX, BottomY));
}

// Returns false when the bytes are missing or too few for the size. Without a surface, or with a
// size of zero or less, it draws nothing and returns true.
bool cMemDC::SetDIBits(int xDest, int yDest, int nWidth, int nHeight, const QByteArray &aBits, qint32 dwRop)
{
    if (!IsCreated())
        return true;
    if (aBits.isEmpty())
        return false;
    if (nWidth <= 0 || nHeight <= 0)
        return true;
    // Rows run bottom-up, blue-green-red, each padded to a multiple of four bytes.
    const qint64 stride = (qint64(nWidth) * 3 + 3) / 4 * 4;
    // A row of 5 pixels takes 15 bytes, padded to 16. Checking first matters because the image
    // below reads the array in place.
    if (aBits.size() < stride * nHeight)
        return false;
    const QImage rows(reinterpret_cast<const uchar *>(aBits.constData()), nWidth, nHeight, stride,
                      QImage::Format_BGR888);
    // mirrored() flips the rows top to bottom into a new image, so the array is not needed
    // afterwards.
    copyTo(m_dc, QRect(xDest, yDest, nWidth, nHeight), rows.mirrored(false, true), dwRop);
    return true;
}

// The caller owns the brush until it is handed to setBrush or Rectangle.
HBRUSH cMemDC::CreateBrush(qint32 clrFill, int lStyle, int lHatch)
{
    auto *b = new GdiBrush;
    const QColor colour = colorOf(TranslateColor(clrFill));
    if (lStyle == BS_NULL) {
        b->brush = QBrush(Qt::NoBrush);
    } else if (lStyle == BS_HATCHED) {
        static const Qt::BrushStyle hatches[] = { Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                                  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern };
        // A hatch number outside the table gives a solid brush.
        b->brush = QBrush(colour, lHatch >= 0 && lHatch <= 5 ? hatches[lHatch] : Qt::SolidPattern);
    } else {
        b->brush = QBrush(colour);
    }
    return b;
}

HPEN cMemDC::CreatePen(qint32 clrOutline, int lStyle, int lWidth)
{
    static const Qt::PenStyle styles[] = { Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                           Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine };
    auto *p = new GdiPen;
    // At least 1, since a width of 0 means a cosmetic pen to Qt. Unknown styles are drawn solid.
    p->pen = QPen(colorOf(TranslateColor(clrOutline)), qMax(lWidth, 1),
                  lStyle >= 0 && lStyle <= 6 ? styles[lStyle] : Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    return p;
}

QRect cMemDC::outlined(int LeftX, int TopY, int RightX, int BottomY, qint32 clrOutline, HPEN hpnOutline)
{
    // A pen made or given stays selected and belongs to the surface from now on.
    if (const HPEN pen = clrOutline != NoColor ? CreatePen(clrOutline) : hpnOutline)
        setPen(pen);
    return substituted(LeftX, TopY, RightX, BottomY);
}

void cMemDC::Rectangle(int LeftX, int TopY, int RightX, int BottomY, qint32 clrFill, HBRUSH hbrFill,
                       qint32 clrOutline, HPEN hpnOutline)
{
    if (!IsCreated())
        return;
    // A given or newly made brush stays selected after the call; with neither, the current brush
    // fills.
    const HBRUSH brush = clrFill != NoColor ? CreateBrush(clrFill) : hbrFill;
    if (brush)
        setBrush(brush);
    // Comes before the empty test, so the surface takes the pen over even when nothing is drawn.
    const QRect r = outlined(LeftX, TopY, RightX, BottomY, clrOutline, hpnOutline);
    if (r.isEmpty())
        return;
    const QPainter::CompositionMode before = m_dc->compositionMode();
    m_dc->setCompositionMode(rop2Mode(m_rop2));
    // The outline runs on the outermost pixels, inside the right and bottom edges.
    m_dc->drawRect(r.adjusted(0, 0, -1, -1));
    m_dc->setCompositionMode(before);
}

void cMemDC::DrawEllipse(int LeftX, int TopY, int RightX, int BottomY, qint32 clrOutline, HPEN hpnOutline)
{
    if (!IsCreated())
        return;
    const QRect r = outlined(LeftX, TopY, RightX, BottomY, clrOutline, hpnOutline);
    if (r.isEmpty())
        return;
    // The ellipse is an outline: filling is switched off for this call and the painter's brush put
    // back afterwards.
    const QBrush brush = m_dc->brush();
    const QPainter::CompositionMode before = m_dc->compositionMode();
    m_dc->setCompositionMode(rop2Mode(m_rop2));
    m_dc->setBrush(Qt::NoBrush);
    m_dc->drawEllipse(r.adjusted(0, 0, -1, -1));
    m_dc->setBrush(brush);
    m_dc->setCompositionMode(before);
}

void cMemDC::SetPixel(int LeftX, int TopY, qint32 clrColor)
{
    if (!m_dc)
        return;
    // A one-pixel fill ignores the pen and the drawing mode.
    m_dc->fillRect(QRect(LeftX, TopY, 1, 1), colorOf(TranslateColor(clrColor)));
}

qint32 cMemDC::GetPixel(int LeftX, int TopY) const
{
    if (!m_dc || LeftX < 0 || TopY < 0 || LeftX >= m_width || TopY >= m_height)
        return NoColor;
    // The own bitmap is read directly. An adopted painter needs a copy of the whole surface for
    // each call, so reading many pixels that way is slow.
    if (m_ownsImage)
        return valueOf(m_image.pixel(LeftX, TopY));
    const QImage all = pixels();
    return all.valid(LeftX, TopY) ? valueOf(all.pixel(LeftX, TopY)) : NoColor;
}
