/*
 * Lets the user pick or type an attribute name and leaves the answer in Label2 of the Edit Tag
 * dialog. The list is filled once, in the constructor, from that dialog's caption, so the tag must
 * have been read before this dialog is created. The ways of closing meet in done(), which clears
 * the answer on a rejection and leaves it alone on OK.
 */
#include "tagedit/frmattributes.h"

#include "platform/units.h"
#include "tagedit/frmedittag.h"
#include "tagedit/tagattributetable.h"
#include "widgets/dialogcontrols.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
int px(double twips) { return Units::twipsToPixels(twips); }
} // namespace

frmAttributes::frmAttributes(frmEditTag *editTag, QWidget *parent)
    : QDialog(parent)
    , m_editTag(editTag)
{
    setObjectName("frmAttributes");
    setWindowTitle(QStringLiteral("Attribute"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    Label1 = new QLabel(QStringLiteral("Enter the attribute"), this);
    Label1->setObjectName("Label1");
    List2 = new QComboBox(this);
    List2->setObjectName("List2");
    List2->setEditable(true);
    // Enter in the box would otherwise add the typed text to the list.
    List2->setInsertPolicy(QComboBox::NoInsert);
    List2->setFixedWidth(px(3495));

    Command1 = CommandButton(this, "Command1", QStringLiteral("&OK"), 1455);
    Command2 = CommandButton(this, "Command2", QStringLiteral("&Cancel"), 1455);
    Command1->setEnabled(false);

    auto *left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(List2);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(Command1);
    right->addWidget(Command2);
    right->addStretch(1);
    ArrangeBesideButtons(this, left, right, 5550, 1905);

    // The Edit Tag dialog's caption names the tag; one that is not an
    // upper-case tag of the table leaves the list empty.
    if (m_editTag)
        FillTagAttributes(m_editTag->windowTitle(), List2);

    // Connected after the list is filled, so filling it does not run List2_Change and OK stays
    // disabled until a later change.
    connect(List2, &QComboBox::editTextChanged, this, [this] { List2_Change(); });
    connect(List2, &QComboBox::activated, this, [this] { List2_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void frmAttributes::List2_Change()
{
    Command1->setEnabled(!List2->currentText().isEmpty());
}

void frmAttributes::answer(const QString &text)
{
    // The QPointer turns null when the Edit Tag dialog is destroyed first; the answer is then
    // dropped.
    if (m_editTag)
        m_editTag->Label2->setText(text);
}

void frmAttributes::Command1_Click()
{
    // Written before accept(), so the caller finds the name in Label2 as soon as the dialog
    // closes.
    answer(List2->currentText());
    accept();
}

void frmAttributes::Command2_Click()
{
    reject();
}

void frmAttributes::done(int result)
{
    // Cancel, Escape and the close box all answer with the empty text.
    if (result == QDialog::Rejected)
        answer(QString());
    QDialog::done(result);
}
