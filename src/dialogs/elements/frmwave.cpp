/*
 * Collects a text and a start size and inserts the wave markup built from them at the caret.
 * Insert goes through markup(), which reads the controls at that moment, and then closes the
 * window; Cancel closes it without touching the document.
 */
#include "dialogs/elements/frmwave.h"

#include "dialogs/elements/textartbox.h"
#include "dialogs/elements/wavetext.h"
#include "document/insertroutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds a list of the sizes 1 to 7. The selected argument is a size, not an index, and must lie
// in that range: 3 selects index 2, which shows "3".
QComboBox *makeSizes(QWidget *parent, int selected)
{
    auto *box = new QComboBox(parent);
    for (int i = 1; i <= 7; ++i)
        box->addItem(QString::number(i));
    box->setCurrentIndex(selected - 1);
    return box;
}

} // namespace

frmWave::frmWave(MainWindow *main)
    : InsertDialog(main, "frmWave", QStringLiteral("Wave Text"))
{
    Text1 = named(new TextArtBox(this), "Text1");
    Label1 = named(new QLabel(QStringLiteral("Amplitude"), this), "Label1");
    Combo1 = named(makeSizes(this, 7), "Combo1");
    Label2 = named(new QLabel(QStringLiteral("Font size at start"), this), "Label2");
    Combo2 = named(makeSizes(this, 3), "Combo2");

    Command1 = makeButton("Command1", QStringLiteral("&Insert"));
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));

    auto *sizes = new QGridLayout;
    sizes->addWidget(Label1, 0, 0);
    sizes->addWidget(Combo1, 1, 0);
    sizes->addWidget(Label2, 0, 1);
    sizes->addWidget(Combo2, 1, 1);
    sizes->setColumnStretch(2, 1);

    auto *fields = new QVBoxLayout;
    fields->addWidget(Text1, 1);
    fields->addLayout(sizes);
    layOut(fields, {Command1, Command2});

    connect(Command1, &QPushButton::clicked, this, &frmWave::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmWave::Command2_Click);

    fixClientSize(5895, 3285);
    Text1->setFocus();
}

// Kept apart from the insertion, so the markup can be read without changing a document.
QString frmWave::markup() const
{
    return BuildWaveText(Text1->text(), Combo2->currentText());
}

void frmWave::Command1_Click()
{
    InsertAtCaret(activeDocument(), markup());
    close();
}

void frmWave::Command2_Click() { close(); }
