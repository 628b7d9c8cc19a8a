/*
 * Fills a list with one fixed moment written in several layouts and inserts the picked entry at
 * the caret. The last row follows the own-layout box: each change there rewrites that row and
 * selects it. The layout is read from the settings on opening and saved on OK, while Cancel leaves
 * the stored one as it was.
 */
#include "dialogs/elements/frmdate.h"

#include "dialogs/elements/datelayout.h"
#include "document/insertroutines.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The own layout is entry 19.
constexpr int kOwnRow = 18;

} // namespace

frmDate::frmDate(MainWindow *main)
    : InsertDialog(main, "frmDate", QStringLiteral("Date"))
    , m_now(DateLayout::now())
    , m_locale(QLocale::system())
{
    List1 = named(new QListWidget(this), "List1");
    Label1 = named(new QLabel(QStringLiteral("Own format"), this), "Label1");
    Text1 = named(new QLineEdit(this), "Text1");

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    Command3 = makeButton("Command3", QStringLiteral("&Quick Help"));

    auto *fields = new QVBoxLayout;
    fields->addWidget(List1, 1);
    fields->addWidget(Label1);
    fields->addWidget(Text1);
    layOut(fields, {Command1, Command2, Command3});

    List1->addItems(DateLayout::entries(m_now, m_locale));
    // This empty row must land at index kOwnRow, right after the eighteen fixed layouts, because
    // Text1_Change uses that item without checking that it exists.
    List1->addItem(QString());

    // Connected before the stored layout is set below, so that setting it fills and selects the
    // last row. An empty stored layout changes nothing in the box, sends no signal and leaves that
    // row unselected.
    connect(Text1, &QLineEdit::textChanged, this, &frmDate::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &frmDate::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmDate::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmDate::Command3_Click);

    // A stored layout shows at once as entry 19, selected.
    Text1->setText(GetSetting(QStringLiteral("Settings"), QStringLiteral("Date"), QString()));

    fixClientSize(6120, 4710);
    List1->setFocus();
}

QString frmDate::quickHelpText()
{
    return QStringLiteral("In the format textbox:\r\n\r\nM=Month\r\nY=Year\r\nD=Day\r\n\r\n"
                          "Write these letters to describe the date.\r\nExample: 'MM,DD,YY'");
}

void frmDate::Text1_Change()
{
    List1->item(kOwnRow)->setText(DateLayout::ownEntry(Text1->text(), m_now, m_locale));
    List1->setCurrentRow(kOwnRow);
}

void frmDate::Command1_Click()
{
    SaveSetting(QStringLiteral("Settings"), QStringLiteral("Date"), Text1->text());
    // Nothing picked: nothing to insert, but the own layout is still kept.
    const QListWidgetItem *entry = List1->currentItem();
    // A list can have a current row that is not selected, so being current does not yet count as
    // picked.
    if (entry && entry->isSelected())
        InsertAtCaret(activeDocument(), entry->text());
    close();
}

void frmDate::Command2_Click() { close(); }

void frmDate::Command3_Click()
{
    MsgBox(quickHelpText(), MsgButtons::OkOnly, MsgIcon::Information);
}
