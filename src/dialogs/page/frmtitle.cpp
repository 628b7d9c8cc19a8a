/*
 * Takes a title in one text box and writes it over the active document's selection. The text comes
 * from whoever opens the dialog, from typing, or from Command5_Click, which derives it from the
 * document's caption. Command1_Click passes on the text alone, without title tags, so the
 * selection has to cover just the title's text and not the element around it.
 */
#include "dialogs/page/frmtitle.h"

#include "dialogs/elements/directwrite.h"
#include "dialogs/page/pagetags.h"
#include "document/frmdocument.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmTitle::frmTitle(MainWindow *main)
    : PageTagDialog(main, "frmTitle", QStringLiteral("Document Title"))
{
    Label1 = named(new QLabel(QStringLiteral("Document title:"), this), "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    Picture1 = named(new QFrame(this), "Picture1");
    Command5 = makeButton("Command5", QStringLiteral("<"));
    Command5->setParent(Picture1);
    Command5->setToolTip(QStringLiteral("Auto generate"));
    Command5->setFixedWidth(px(300));
    auto *small = new QHBoxLayout(Picture1);
    small->setContentsMargins(0, 0, 0, 0);
    small->addWidget(Command5);

    auto *box = new QHBoxLayout;
    box->addWidget(Text1, 1);
    box->addWidget(Picture1);
    auto *fields = new QVBoxLayout;
    fields->addWidget(Label1);
    fields->addLayout(box);
    addButtons(fields, QStringLiteral("TITLE"));
    connect(Command5, &QPushButton::clicked, this, &frmTitle::Command5_Click);
    fixClientSize(5400, 1500);
    Text1->setFocus();
}

void frmTitle::Command5_Click()
{
    // A proposal replaces whatever the box holds; without an active document the text stays.
    if (frmDocument *doc = activeDocument())
        Text1->setText(AutoTitle(doc->Caption()));
    Text1->setFocus();
}

void frmTitle::Command1_Click()
{
    WriteOverSelection(activeDocument(), Text1->text());
    close();
}
