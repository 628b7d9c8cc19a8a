// Controls the tag dialogs share: their command buttons and the etched line beside them.
#pragma once

#include <QString>

class QFrame;
class QPushButton;
class QWidget;

// A button 375 twips high and widthTwips wide. These windows name no default
// button, so Enter in their boxes presses nothing.
QPushButton *CommandButton(QWidget *parent, const char *name, const QString &text, double widthTwips);

// The etched vertical line between a dialog's boxes and its button column.
QFrame *EtchedSeparator(QWidget *parent, const char *name = "Line1");
