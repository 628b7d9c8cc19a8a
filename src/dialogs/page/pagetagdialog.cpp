/*
 * Gives the tag dialogs their shared frame: derived classes build the fields, then addButtons sets
 * the button column beside them and wires it up.
 */
#include "dialogs/page/pagetagdialog.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"

#include <QPushButton>
#include <QVBoxLayout>

PageTagDialog::PageTagDialog(MainWindow *main, const char *name, const QString &caption)
    : InsertDialog(main, name, caption)
{
}

void PageTagDialog::addButtons(QLayout *fields, const QString &helpKeyword)
{
    auto *left = new QVBoxLayout;
    left->addLayout(fields);
    // The stretch takes up spare height, keeping the fields at the top.
    left->addStretch();

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    setDefaultButton(Command1);
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    QList<QPushButton *> buttons{Command1, Command2};
    if (!helpKeyword.isEmpty()) {
        Command3 = makeButton("Command3", QStringLiteral("&Help"));
        buttons << Command3;
        // The keyword is captured by value because the click comes long after this call has
        // returned.
        connect(Command3, &QPushButton::clicked, this, [this, helpKeyword] { showHelp(helpKeyword); });
    }
    layOut(left, buttons);
    // Goes through the virtual method, so OK runs the derived dialog's own code.
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

QString PageTagDialog::selectedText() const
{
    const frmDocument *doc = activeDocument();
    return doc ? doc->rtfText->SelText() : QString();
}
