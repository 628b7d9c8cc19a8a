#include "dialogs/elements/frmcomment.h"

#include "dialogs/elements/directwrite.h"
#include "dialogs/elements/separatorline.h"
#include "dialogs/elements/tagmarkup.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmComment::frmComment(frmMain *main)
    : InsertDialog(main, "frmComment", QStringLiteral("Insert Comment"))
{
    Label1 = new QLabel(QStringLiteral("Comment:"), this);
    Label1->setObjectName("Label1");
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setTabChangesFocus(true);
    Text1->setFixedSize(px(4575), px(2175));

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    Command1->setEnabled(false);
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    Line1 = MakeSeparatorLine(this, "Line1");

    auto *left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(Text1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(px(240), px(240), px(240), px(240));
    row->addLayout(left, 1);
    row->addWidget(Line1);
    row->addLayout(buttons);

    connect(Text1, &QPlainTextEdit::textChanged, this, &frmComment::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &frmComment::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmComment::Command2_Click);

    fixClientSize(6975, 2910);
    Text1->setFocus();
}

void frmComment::Text1_Change()
{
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
