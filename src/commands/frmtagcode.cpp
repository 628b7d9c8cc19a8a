/*
 * Turns the text typed into the box into character codes and inserts them at the caret when OK is
 * clicked. Both buttons end in close(), which also deletes the dialog, so it must be created with
 * new and its pointer not used after closing.
 */
#include "commands/frmtagcode.h"

#include "commands/charactercodes.h"
#include "document/insertroutines.h"
#include "platform/units.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The parent owns the line. A sunken and a raised one side by side look like a groove.
QFrame *etchedLine(QWidget *parent, const char *name, QFrame::Shadow shadow)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(shadow);
    return line;
}

} // namespace

// CustomizeWindowHint switches off the default title bar buttons, so the title and the close
// button have to be asked for by name.
frmTagCode::frmTagCode(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmTagCode");
    setWindowTitle(QStringLiteral("Transelate normal text into entities"));
    // Loaded anew at every opening, so the box is empty each time.
    setAttribute(Qt::WA_DeleteOnClose);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName("Text1");
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setMinimumSize(Units::twipsToPixels(6495), Units::twipsToPixels(4935));

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName("Command1");
    Command1->setFixedSize(Units::twipsToPixels(1575), Units::twipsToPixels(375));
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName("Command2");
    Command2->setFixedSize(Units::twipsToPixels(1575), Units::twipsToPixels(375));
    // Enter in the box is a line break of the text, never OK.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);

    Line1 = etchedLine(this, "Line1", QFrame::Sunken);
    Line2 = etchedLine(this, "Line2", QFrame::Raised);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    // Takes up the spare height below, which keeps both buttons at the top.
    buttons->addStretch();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Units::twipsToPixels(120), Units::twipsToPixels(120), Units::twipsToPixels(120), Units::twipsToPixels(120));
    // Stretch 1 gives the box the extra width when the dialog grows; the lines and buttons keep
    // theirs.
    row->addWidget(Text1, 1);
    row->addWidget(Line1);
    row->addWidget(Line2);
    row->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &frmTagCode::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmTagCode::Command2_Click);
    Text1->setFocus();
}

void frmTagCode::Command1_Click()
{
    // The codes are made and inserted before close(), while the box still exists.
    const QString codes = TextToCharacterCodes(Text1->toPlainText());
    // An empty box would still mark the document modified through the insert.
    if (!codes.isEmpty())
        InsertAtCaret(codes);
    close();
}

void frmTagCode::Command2_Click()
{
    close();
}
