// Off-screen drawing surface: an image with a painter on it (or a painter the
// caller lends), with the brushes, pens and font it selects, and drawing,
// copying, text and picture members on top.
#pragma once

#include "colour/gdihandles.h"
#include "colour/olecolor.h"
#include "colour/stdobjects.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>

#include <optional>

// A forward declaration is enough because this header handles painters only through pointers. Code
// that calls into one must include the full Qt header itself.
class QPainter;

using HDC = QPainter *;

// Raster operations of the copy members.
constexpr qint32 SRCCOPY = 0xCC0020;
// The source is ORed into the destination here, ANDed by SRCAND and XORed by SRCINVERT. Over
// black, the OR leaves the source colours as they are; over white, the AND does.
constexpr qint32 SRCPAINT = 0xEE0086;
constexpr qint32 SRCAND = 0x8800C6;
constexpr qint32 SRCINVERT = 0x660046;
// The source is inverted on the way and the destination ignored, so a source byte of 0x30 lands as
// 0xCF.
constexpr qint32 NOTSRCCOPY = 0x330008;
constexpr qint32 SRCANDNOTDEST = 0x220326; // destination AND NOT source

// Background modes and pen drawing modes.
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int R2_COPYPEN = 13;

// DrawEdge, DrawFrameControl, DrawText and ExtTextOut flags.
enum : int {
    // Apart from DFC_BUTTON, which is a kind of control, these are bits to be ORed within their
    // own family: BF_RECT is 1 + 2 + 4 + 8 = 15, the four sides. Families reuse the same numbers,
    // so a flag must go to the parameter it belongs to. DT_LEFT is 0 and cannot be tested with &;
    // left alignment is the absence of DT_CENTER and DT_RIGHT.
    BDR_RAISEDOUTER = 1, BDR_SUNKENOUTER = 2, BDR_RAISEDINNER = 4, BDR_SUNKENINNER = 8,
    BF_LEFT = 1, BF_TOP = 2, BF_RIGHT = 4, BF_BOTTOM = 8, BF_RECT = 15, BF_MIDDLE = 0x800,
    DFC_BUTTON = 4, DFCS_BUTTONPUSH = 0x10, DFCS_PUSHED = 0x200,
    DT_LEFT = 0, DT_CENTER = 1, DT_RIGHT = 2, DT_VCENTER = 4, DT_BOTTOM = 8, DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20, DT_NOCLIP = 0x100, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800,
    ETO_OPAQUE = 2, ETO_CLIPPED = 4,
};

// The high bit marks a system colour, and the low byte is then an index (0x14 is 20) instead of a
// red value. Such a colour must be translated before its channels are read. As a qint32 it is
// negative, which is why the unsigned literal is cast.
constexpr qint32 COLOR_BTNHIGHLIGHT = qint32(0x80000014u);
constexpr qint32 COLOR_BTNSHADOW = qint32(0x80000010u);

class cMemDC
{
public:
    cMemDC();
    ~cMemDC();
    // A member-wise copy would leave two objects holding the same painter pointer and the same
    // selected handles, so copying is ruled out.
    cMemDC(const cMemDC &) = delete;
    cMemDC &operator=(const cMemDC &) = delete;

    // Null while there is no surface; IsCreated tests this same pointer.
    HDC hDC() const { return m_dc; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int FontHeight() const;
    std::optional<StdFont> Font() const;
    void setFont(const StdFont &oValue);
    qint32 ForeColor() const;
    void setForeColor(qint32 NewValue);
    qint32 BackColor() const;
    void setBackColor(qint32 NewValue);
    int BackStyle() const;
    void setBackStyle(int NewValue);
    HBRUSH DotBrush();
    HBRUSH Brush() const { return m_brush; }
    void setBrush(HBRUSH lValue);
    HPEN Pen() const { return m_pen; }
    void setPen(HPEN lValue);
    // The result may be empty, so callers need a fallback. BufferPicture and GradientPicture
    // return it after their local surface is gone, so the picture must not depend on this object
    // staying alive.
    std::optional<StdPicture> Image() const;
    bool IsMemoryDC() const { return m_ownsImage; }
    int DrawMode() const;
    void setDrawMode(int dwValue);
    static StdFont SystemIconFont();

    // Creates an image of the size (hMemoryDC null) or adopts hMemoryDC; a parent
    // lends its colours and font and is where BitBlt copies by default.
    HDC Init(int PixelWidth = 0, int PixelHeight = 0, HDC hParentDC = nullptr, HDC hMemoryDC = nullptr);
    void Destroy();
    bool IsCreated() const { return m_dc != nullptr; }

    // NoColor stands for a colour that was not given, because 0 could not: it is plain black.
    void Cls(qint32 clrFill = NoColor, HBRUSH hbrFill = nullptr);
    void FillRect(int LeftX = 0, int TopY = 0, int RightX = -1, int BottomY = -1, qint32 clrFill = NoColor,
                  HBRUSH hbrFill = nullptr);
    // clrFirst belongs to the left edge, or to the top edge when bVertical is set. GradientPicture
    // passes right and bottom edges one past the last pixel, so a one-pixel column at x runs from
    // x to x + 1.
    void FillGradient(int LeftX, int TopY, int RightX, int BottomY, qint32 clrFirst, qint32 clrSecond,
                      bool bVertical = false);
    void DrawEdge(int LeftX = 0, int TopY = 0, int RightX = -1, int BottomY = -1, int Edge = BDR_SUNKENOUTER,
                  int Flags = BF_RECT);
    void DrawFrameControl(int LeftX = 0, int TopY = 0, int RightX = -1, int BottomY = -1, int Type_ = DFC_BUTTON,
                          int Style = DFCS_BUTTONPUSH);
    void FrameRect(int LeftX, int TopY, int RightX, int BottomY, qint32 clrFill = NoColor, HBRUSH hbrFill = nullptr);
    void DrawLine(int X1, int Y1, int X2, int Y2, qint32 clrLine = NoColor, HPEN hpnLine = nullptr);
    void BitBlt(HDC hdcDest = nullptr, int xDest = 0, int yDest = 0, int nWidth = 0, int nHeight = 0, int xSrc = 0,
                int ySrc = 0, qint32 dwRop = SRCCOPY);
    void StretchBlt(HDC hdcDest = nullptr, int xDest = 0, int yDest = 0, int nWidth = 0, int nHeight = 0,
                    int xSrc = 0, int ySrc = 0, int nSrcWidth = 0, int nSrcHeight = 0, qint32 dwRop = SRCCOPY);
    // The default mask is magenta, which reads the same whether red or blue is the low byte.
    void TransBlt(HDC hdcDest = nullptr, int xDest = 0, int yDest = 0, int nWidth = 0, int nHeight = 0, int xSrc = 0,
                  int ySrc = 0, qint32 clrMask = 0xFF00FF);
    void DisabledBlt(HDC hdcDest = nullptr, int xDest = 0, int yDest = 0, int nWidth = 0, int nHeight = 0,
                     int xSrc = 0, int ySrc = 0, qint32 clrMask = 0xFFFFFF, qint32 clrHighlight = COLOR_BTNHIGHLIGHT,
                     qint32 clrShadow = COLOR_BTNSHADOW);
    // The rectangle comes in by reference because DT_CALCRECT measures the text and hands the size
    // back through it. Callers therefore need four variables, not literals.
    void DrawText(const QString &Text, int &LeftX, int &TopY, int &RightX, int &BottomY, int dtFlags = 0);
    void ExtTextOut(const QString &Text, int LeftX, int TopY, int RightX, int BottomY, int xOffset = 0,
                    int yOffset = 0, int etoFlags = 0);
    void PaintPicture(const StdPicture &oPic, int xDest = 0, int yDest = 0, int nWidth = 0, int nHeight = 0,
                      int xSrc = 0, int ySrc = 0, qint32 dwRop = SRCCOPY, qint32 clrMask = NoColor);
    void PaintDisabledPicture(const StdPicture &oPic, int xDest = 0, int yDest = 0, int nWidth = 0, int nHeight = 0,
                              int xSrc = 0, int ySrc = 0, qint32 clrMask = 0xFFFFFF,
                              qint32 clrHighlight = COLOR_BTNHIGHLIGHT, qint32 clrShadow = COLOR_BTNSHADOW);
    std::optional<StdPicture> ExtractIcon(qint32 clrMask) const;
    static StdPicture BitmapToPicture(const QImage &hBmp);
    // Unlike BitmapToPicture, this can come back empty, and the caller has to handle that.
    static std::optional<StdPicture> IconToPicture(const QImage &hIcon);
    static qint32 TranslateColor(qint32 clrColor);
    int TextWidth(const QString &sText) const;
    int TextHeight(const QString &sText) const;
    // Works on the caller's own variables, so the edges passed in may be different afterwards.
    static void NormalizeRect(int &LeftX, int &TopY, int &RightX, int &BottomY);
    void SetClipRect(int LeftX, int TopY = 0, int RightX = 0, int BottomY = 0);
    // Returns false, drawing nothing, when aBits is shorter than the rows it describes.
    bool SetDIBits(int xDest, int yDest, int nWidth, int nHeight, const QByteArray &aBits, qint32 dwRop = SRCCOPY);
    static HBRUSH CreateBrush(qint32 clrFill, int lStyle = BS_SOLID, int lHatch = 0);
    static HPEN CreatePen(qint32 clrOutline, int lStyle = PS_SOLID, int lWidth = 1);
    void Rectangle(int LeftX = 0, int TopY = 0, int RightX = -1, int BottomY = -1, qint32 clrFill = NoColor,
                   HBRUSH hbrFill = nullptr, qint32 clrOutline = NoColor, HPEN hpnOutline = nullptr);
    void DrawEllipse(int LeftX = 0, int TopY = 0, int RightX = -1, int BottomY = -1, qint32 clrOutline = NoColor,
                     HPEN hpnOutline = nullptr);
    void SetPixel(int LeftX, int TopY, qint32 clrColor = 0xFFFFFF);
    qint32 GetPixel(int LeftX, int TopY) const;

private:
    QRect substituted(int LeftX, int TopY, int RightX, int BottomY) const;
    QRect outlined(int LeftX, int TopY, int RightX, int BottomY, qint32 clrOutline, HPEN hpnOutline);
    QBrush resolve(const GdiBrush &b) const;
    HBRUSH selectBrush(HBRUSH b);
    HPEN selectPen(HPEN p);
    HFONT selectFont(HFONT f);
    // The surface's pixels, for the members that read them back.
    QImage pixels() const;
    // Being const covers only this object's fields; the painter behind dest is still drawn on.
    void copyTo(HDC dest, const QRect &to, const QImage &from, qint32 rop) const;
    void transparentCopy(HDC dest, int xDest, int yDest, int nWidth, int nHeight, const QImage &src, int xSrc,
                         int ySrc, qint32 mask) const;
    void embossBlt(HDC dest, int xDest, int yDest, int nWidth, int nHeight, const QImage &src, int xSrc, int ySrc,
                   qint32 mask, qint32 highlight, qint32 shadow) const;

    HDC m_dc = nullptr;
    int m_width = 0;
    int m_height = 0;
    bool m_ownsImage = false;
    // A QPainter must stop painting before its image is destroyed or replaced, so any teardown has
    // to end the painter first.
    QImage m_image;
    // Kept after Init as a bare pointer, so the parent painter has to outlive any copy that falls
    // back on it.
    HDC m_parent = nullptr;
    HFONT m_font = nullptr;
    HFONT m_displacedFont = nullptr;
    HBRUSH m_brush = nullptr;
    HBRUSH m_displacedBrush = nullptr;
    HPEN m_pen = nullptr;
    HPEN m_displacedPen = nullptr;
    HBRUSH m_dotBrush = nullptr;

    // What the DC holds selected, and the objects it came with (never deleted).
    HBRUSH m_selBrush = nullptr;
    HPEN m_selPen = nullptr;
    HFONT m_selFont = nullptr;
    // Held by value, these three live exactly as long as the object, which is why they must not be
    // deleted as handles.
    GdiBrush m_dcBrush;
    GdiPen m_dcPen;
    GdiFont m_dcFont;

    // Black text on an opaque white background with a copying pen is also how a new Windows device
    // context starts out.
    qint32 m_textColor = 0;
    qint32 m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    int m_rop2 = R2_COPYPEN;
    QPoint m_current;
};
