/*
 * Asks the user for one of the mounted volumes and leaves the answer in the global SelectedDrive.
 * The constructor fills the list with each volume's text and mount path, and the button handlers
 * set the global before they end the dialog.
 */
#include "options/frmdrive.h"

#include "platform/units.h"
#include "platform/volumes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Empty after Cancel, or after OK with no volume to choose; otherwise the root that Volumes gives
// for the chosen mount path.
QString SelectedDrive;

frmDrive::frmDrive(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmDrive");
    setWindowTitle(QStringLiteral("Select Drive"));
    // The dialog deletes itself once closed, so create it with new and take the answer from
    // SelectedDrive, not from its widgets.
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the longest question, set only after the window is made.
    Label1->setMinimumHeight(Label1->fontMetrics().lineSpacing() * 5);
    Drive1 = new QComboBox(this);
    Drive1->setObjectName("Drive1");
    for (const Volume &v : Volumes::mounted())
        Drive1->addItem(Volumes::entryText(v), v.mountPath);
    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName("Command2");
    connect(Command1, &QPushButton::clicked, this, &frmDrive::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmDrive::Command2_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(Drive1);
    v->addLayout(buttons);
    setFixedWidth(Units::twipsToPixels(6000));
}

void frmDrive::Command1_Click()
{
    // The mount path is taken whole: it may hold blanks, so the shown entry
    // cannot be cut at its first blank.
    const QString mountPath = Drive1->currentData().toString();
    // An empty list gives no current data and so an empty path, yet the dialog is still accepted;
    // callers must check the string as well.
    SelectedDrive = mountPath.isEmpty() ? QString() : Volumes::root(mountPath);
    accept();
}

void frmDrive::Command2_Click()
{
    SelectedDrive.clear();
    reject();
}
