// Where the forum browser's controls go when its window changes size.
#pragma once

#include <QRect>
#include <QSize>

struct ForumLayout
{
    QRect browser; // the web view
    int pictureLeft = 0;
};

// inner: the window's client size; browser: the web view's present geometry.
// The view fills the client area below the toolbar less 10 twips each way; a
// dimension that would come out at zero or less keeps its present value
// instead. The picture keeps to the right edge whatever the size.
ForumLayout LayOutForumWindow(QSize inner, int toolbarHeight, int pictureWidth, QRect browser);
