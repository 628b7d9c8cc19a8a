// The main window's own pictures in ImageList1 (pictures 1 to 7): the font and dialect marks made at build time.
#pragma once

#include <QString>
#include <QStringList>

class SkinImageList;

namespace DesignedPictures {

// Picture 1, a letter: a plain font in the font list.
inline constexpr char PlainFont[] = "Font";
// Picture 7, a globe: a web font in the font list.
inline constexpr char WebFont[] = "WebFont";

// The keys of pictures 1 to 7, in list order: the plain font, the dialect
// marks 2 to 6 (Netscape, Internet Explorer, HTML versions, Cold Fusion,
// Web TV) and the web font.
QStringList keys();

// Folder the build writes the pictures to, in the shipped data.
QString folder();

// Appends the seven pictures to the list. A picture whose file is missing
// is added empty, so the pictures after it keep their numbers.
void addTo(SkinImageList &list);

} // namespace DesignedPictures
