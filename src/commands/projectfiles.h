// What a file of the document's folder becomes when it is inserted: an image tag for a picture, a link for anything else.
#pragma once

#include <QString>

namespace ProjectFiles {

// Whether a file name ends in gif, jpg, png or jpeg, in any letter case.
bool IsPicture(const QString &name);

// "<img src = "name">" for a picture. Any other file gives the link
// "<A href = "name">" selection "</A>", so the selection ends up between the tags.
QString Markup(const QString &name, const QString &selection = QString());

} // namespace ProjectFiles
