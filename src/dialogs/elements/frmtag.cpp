/*
 * Offers a sorted list of tag names and inserts the start tag of the selected one at the caret.
 * The constructor fills the list and selects its first entry; OK passes the name and the end tag
 * check box to BuildStartTag, inserts the result and closes, while Cancel just closes.
 */
#include "dialogs/elements/frmtag.h"

#include "dialogs/elements/separatorline.h"
#include "dialogs/elements/tagmarkup.h"
#include "document/insertroutines.h"

#include <QCheckBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmTag::frmTag(MainWindow *main)
    : InsertDialog(main, "frmTag", QStringLiteral("Insert Tag"))
{
    List1 = named(new QListWidget(this), "List1");
    List1->setSortingEnabled(true);
    List1->addItems(InsertTagNames());
    List1->setFixedSize(px(3135), px(3570));

    Check1 = named(new QCheckBox(QStringLiteral("Insert end tag also"), this), "Check1");

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    setDefaultButton(Command1);
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    Line1 = MakeSeparatorLine(this, "Line1");

    auto *left = new QVBoxLayout;
    left->addWidget(List1);
    left->addWidget(Check1);

    layOut(left, {Command1, Command2}, Line1);

    connect(Command1, &QPushButton::clicked, this, &frmTag::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmTag::Command2_Click);

    fixClientSize(5040, 4185);
    // Row 0 is the first name in sorted order, so OK has a name from the start.
    List1->setCurrentRow(0);
    List1->setFocus();
}

void frmTag::Command1_Click()
{
    const QListWidgetItem *item = List1->currentItem();
    // The current item can be null or no longer selected; either way the name is empty.
    const QString name = item && item->isSelected() ? item->text() : QString();
    InsertAtCaret(activeDocument(), BuildStartTag(name, Check1->isChecked()));
    close();
}

void frmTag::Command2_Click() { close(); }
