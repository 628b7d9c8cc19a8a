// The etched vertical line that separates a dialog's fields from its buttons.
#pragma once

class QWidget;
class QFrame;

// A sunken vertical line with its objectName.
QFrame *MakeSeparatorLine(QWidget *parent, const char *name);
