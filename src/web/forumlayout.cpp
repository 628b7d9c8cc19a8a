/*
 * Turns the window's size into control positions by plain arithmetic, touching no widget.
 */
#include "web/forumlayout.h"

#include "platform/units.h"

ForumLayout LayOutForumWindow(QSize inner, int toolbarHeight, int pictureWidth, QRect browser)
{
    // Reckoned in twips, as the 10-twip border is less than a pixel.
    const double twips = Units::TwipsPerPixel;
    ForumLayout out;
    out.browser = browser;
    out.browser.moveTopLeft(QPoint(0, toolbarHeight));
    const double width = inner.width() * twips - 10;
    if (width > 0)
        out.browser.setWidth(Units::twipsToPixels(width));
    // With the window exactly as high as the toolbar this gives -10, so the view keeps the height
    // it came with.
    const double height = inner.height() * twips - toolbarHeight * twips - 10;
    if (height > 0)
        out.browser.setHeight(Units::twipsToPixels(height));
    out.pictureLeft = inner.width() - pictureWidth;
    return out;
}
