// Controls the dialogs share: their command buttons, the etched line beside them and the pictures of the picking buttons.
#pragma once

#include <QString>

class FButton;
class QDialog;
class QLayout;
class QPushButton;
class QWidget;

// A button 375 twips high and widthTwips wide. These windows name no default
// button, so Enter in their boxes presses nothing.
QPushButton *CommandButton(QWidget *parent, const char *name, const QString &text, double widthTwips);

// Lays the dialog out as its boxes, an etched vertical line and its button
// column, and fixes its size at the designed one (larger when the fonts ask).
void ArrangeBesideButtons(QDialog *dialog, QLayout *boxes, QLayout *buttons, double widthTwips, double heightTwips);

// Gives the picture button the look of its task: an open folder for picking
// a file, four colour squares for picking a colour.
void ShowFilePicture(FButton *button);
void ShowColourPicture(FButton *button);
