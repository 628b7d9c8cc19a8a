/*
 * Builds an editable combo box whose list is filled while its text stays empty, and reads such a
 * list back.
 */
#include "dialogs/elements/addresscombo.h"

#include <QComboBox>
#include <QSignalBlocker>

QComboBox *MakeAddressCombo(QWidget *parent, const char *name, const QStringList &addresses)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // An editable box gets a completer of its own, so it can only be taken away after
    // setEditable().
    box->setCompleter(nullptr);
    // Filling the list is no typing: the box must stay empty.
    const QSignalBlocker quiet(box);
    box->addItems(addresses);
    // Adding items to an empty box makes the first one current, which would show its address.
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    return box;
}

QStringList ComboItems(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}
