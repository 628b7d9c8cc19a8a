// Font element and CSS font declarations built from a priority list of fonts, a size, a colour and style switches.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct FontChoices
{
    QStringList faces;     // in order of priority
    QString size;          // as typed; "1" to "7" are the HTML sizes
    QString selectedColor; // a colour value as decimal text, empty for none
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool superscript = false;
    bool subscript = false;
    bool styleForm = false; // CSS declarations instead of a font element
};

// The texts to insert one after another for the element form: the font
// element, then an empty element for each switch that is on (superscript,
// subscript, bold, italic, strikethrough, underline), each going in where
// the previous one left the caret.
QStringList BuildFontTags(const FontChoices &c);

// The CSS form: one declaration a line, each line starting with a blank and
// ending with ";" and CR LF. Family and size are always there.
QString BuildFontStyle(const FontChoices &c);

// What goes into the document for the choices, one insertion each.
QStringList FontInsertions(const FontChoices &c);

// Points of the HTML font sizes "1" to "7"; 0 for any other text.
int FontSizePoints(const QString &size);

// The colour text ("RRGGBB") of a colour value kept as decimal text.
QString FontColorText(const QString &selectedColor);

// The font list's entries: each name in ascending order of character codes
// with the key of its picture in the dialog's image list. The first name
// always shows the list's first picture; the common web fonts show "font",
// the three generic families none (an empty key), every other "truetype".
struct FontPicture
{
    QString name;
    QString key;
};
QList<FontPicture> FontPictures(const QStringList &names);

// The keys of the dialog's twelve pictures, in the image list's order.
const QStringList &FontImageKeys();
