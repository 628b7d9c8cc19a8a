// The font and picture values the drawing surface hands out and takes in.
#pragma once

#include <QFont>
#include <QImage>
#include <QString>

// A font description: name, size in points, style and weight.
struct StdFont
{
    QString Name;
    double Size = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    int Weight = 400;
    int Charset = 0;
};

// A picture: a bitmap (type 1) or an icon with transparency (type 3), its
// width and height in hundredths of a millimetre.
struct StdPicture
{
    enum { None = 0, Bitmap = 1, Icon = 3 };
    int Type = None;
    QImage image;
    int Width = 0;
    int Height = 0;
};

// Pixels to hundredths of a millimetre at 15 twips a pixel, and back.
int PixelsToHimetric(int pixels);
double HimetricToPixels(double himetric);
