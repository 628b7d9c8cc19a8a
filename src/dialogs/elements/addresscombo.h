// The editable address box of the image and frameset dialogs: a list of recent addresses under a box that keeps what is typed.
#pragma once

#include <QStringList>

class QComboBox;
class QWidget;

// An editable combo box with its objectName, holding the addresses and
// showing none of them: Enter adds nothing to the list and the box completes
// nothing on its own, so what is typed stays as typed.
QComboBox *MakeAddressCombo(QWidget *parent, const char *name, const QStringList &addresses);

// The texts of the box's list, first to last.
QStringList ComboItems(const QComboBox *box);
