// Small pictures drawn in code for the dialogs' picture buttons: the colour picker button and the move up and down arrows.
#pragma once

#include <QPixmap>

namespace DialogPictures {

// The colour button's face (a four-colour swatch), raised or pressed.
QPixmap colourButton(bool pressed);
// An arrow pointing up or down, for the buttons that move a list's item.
QPixmap arrow(bool up);
// A small globe for the gap of a label that names a browser-only attribute.
QPixmap browserMark();

} // namespace DialogPictures
