// The pictures of the page and site wizards, made at build time from the icon theme.
#pragma once

#include <QPixmap>
#include <QString>

namespace WizardPictures {

// A picture by its file name without ".ico" ("Browse", "Up"); an empty
// picture when the shipped data lacks it.
QPixmap picture(const QString &name, int side = 16);

} // namespace WizardPictures
