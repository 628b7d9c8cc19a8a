// The colour dialog's colour state and what changes it: the colour and its
// HSB triple, web-safe snapping, drags on the field and the bar, typed values
// and the arrow keys, and the texts of the value boxes.
#pragma once

#include "colour/colormodels.h"
#include "colour/pickerpictures.h"

#include <QLocale>
#include <QString>

#include <optional>

// The texts the dialog's boxes show for one colour.
struct PickerTexts
{
    QString red, green, blue;
    QString hue, sat, bri;
    QString cyan, magenta, yellow, black;
    QString labL, labA, labB;
    QString hex;
};

class ColorPickerState
{
public:
    ColorPickerState();

    qint32 CurrentColor = 0;
    // A hue below 0 marks the triple stale: the next accepted colour brings its own.
    Triple CurrentHSB {};
    Triple LastHSB {};
    qint32 StartColor = 0;
    bool WebSafeOnly = false;
    WebSafeLevels WebSafeTable;

    bool HSBStale() const { return !(CurrentHSB[0] >= 0); }
    void MarkStale() { CurrentHSB[0] = -1; }

    // Takes c (snapped first while WebSafeOnly) as the current colour and
    // brings a stale triple up to date; false, changing nothing, when neither
    // the colour nor the triple changed since the last colour was taken.
    bool Accept(qint32 &c);
    PickerTexts Texts(const QLocale &locale = QLocale::system()) const;

    // The colour a drag asks for, y counted down from the top of the bar, x
    // and y on the field from its top-left corner, both in pixels; the HSB
    // modes move their numbers of the triple, the RGB modes mark it stale.
    qint32 BarDrag(PickerMode mode, double y, int BH);
    qint32 FieldDrag(PickerMode mode, double x, double y, int W, int H);

    // The colours typed values ask for, each clamped to its range.
    qint32 TypedRGB(const QString &red, const QString &green, const QString &blue);
    qint32 TypedHSB(const QString &hue, const QString &sat, const QString &bri);

    // The number a box's text starts with: leading blanks skipped, "." as the
    // decimal point, reading up to the first character that cannot go on;
    // 0 when the text starts with no number.
    static double BoxNumber(const QString &text);
    // The text an arrow key leaves in an HSB box: one up (Qt::Key_Up) while
    // below upper, one down (Qt::Key_Down) while at least 1; nothing when the
    // text is no number in the user's format or the key does not apply.
    static std::optional<QString> ArrowStep(const QString &text, int key, double upper,
                                            const QLocale &locale = QLocale::system());
};
