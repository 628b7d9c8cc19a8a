/*
 * Takes a free text, has BuildComment turn it into a comment and hands that to WriteOverSelection
 * for the active document. OK stays disabled until the box holds something, so its click handler
 * needs no check for an empty text. Both buttons end by closing the window.
 */
#include "dialogs/elements/frmcomment.h"

#include "dialogs/elements/directwrite.h"
#include "dialogs/elements/separatorline.h"
#include "dialogs/elements/tagmarkup.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmComment::frmComment(MainWindow *main)
    : InsertDialog(main, "frmComment", QStringLiteral("Insert Comment"))
{
    Label1 = named(new QLabel(QStringLiteral("Comment:"), this), "Label1");
    Text1 = named(new QPlainTextEdit(this), "Text1");
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the buttons instead of typing a tab character, so the keyboard can leave the
    // box.
    Text1->setTabChangesFocus(true);
    Text1->setFixedSize(px(4575), px(2175));

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    Command1->setEnabled(false);
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    Line1 = MakeSeparatorLine(this, "Line1");

    auto *left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(Text1);

    layOut(left, {Command1, Command2}, Line1, 240);

    connect(Text1, &QPlainTextEdit::textChanged, this, &frmComment::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &frmComment::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmComment::Command2_Click);

    fixClientSize(6975, 2910);
    Text1->setFocus();
}

void frmComment::Text1_Change()
{
    // Only a wholly empty box disables OK; a single space or line break is enough to enable it.
    Command1->setEnabled(!Text1->toPlainText().isEmpty());
}

void frmComment::Command1_Click()
{
    // Straight over the source editor's selection: a comment keeps its text
    // exactly as typed, with no tag case applied.
    WriteOverSelection(activeDocument(), BuildComment(Text1->toPlainText()));
    close();
}

void frmComment::Command2_Click() { close(); }
