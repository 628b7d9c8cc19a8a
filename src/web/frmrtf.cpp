/*
 * Shows rich text in a box and inserts it into the document as HTML. The text comes from a file
 * opened through the menu or is typed or pasted while the box is unlocked. Insert reads the box as
 * RTF, converts it and closes the window, while Exit and the Close menu item leave without
 * inserting. The check box and the lock of the box must agree, so code that changes one sets the
 * other too.
 */
#include "web/frmrtf.h"

#include "document/insertroutines.h"
#include "platform/prompts.h"
#include "platform/rtfbox.h"
#include "web/rtf.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A Plain frame is drawn in the widget's foreground colour, so the role passed in decides the
// colour of the line.
QFrame *VerticalLine(QWidget *parent, const char *name, QPalette::ColorRole role)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    line->setFixedWidth(1);
    line->setForegroundRole(role);
    return line;
}

} // namespace

frmRTF::frmRTF(MainWindow *main)
    : InsertDialog(main, "frmRTF", QStringLiteral("Rich Text to HTML"))
{
    menuBar = named(new QMenuBar(this), "menuBar");
    mnuFile = named(menuBar->addMenu(QStringLiteral("&File")), "mnuFile");
    mnuOpen = named(mnuFile->addAction(QStringLiteral("Open Document")), "mnuOpen");
    mnuFile->addSeparator();
    mnuClose = named(mnuFile->addAction(QStringLiteral("Close")), "mnuClose");

    RTF = named(new RtfBox(this), "RTF");
    RTF->setMinimumSize(px(5655), px(5295));
    Line1 = VerticalLine(this, "Line1", QPalette::Dark);
    Line2 = VerticalLine(this, "Line2", QPalette::Light);
    Command1 = makeButton("Command1", QStringLiteral("&Insert"));
    Command2 = makeButton("Command2", QStringLiteral("&Exit"));
    Check1 = named(new QCheckBox(QStringLiteral("Locked"), this), "Check1");
    for (QWidget *w : {static_cast<QWidget *>(Command1), static_cast<QWidget *>(Command2),
                       static_cast<QWidget *>(Check1)})
        w->setFixedSize(px(1575), px(375));

    auto *column = new QVBoxLayout;
    column->addWidget(Command1);
    column->addWidget(Command2);
    column->addStretch();
    column->addWidget(Check1);

    auto *lines = new QHBoxLayout;
    // Without spacing the dark and the light line touch, and the pair reads as one engraved
    // groove.
    lines->setSpacing(0);
    lines->addWidget(Line1);
    lines->addWidget(Line2);

    auto *row = new QHBoxLayout(this);
    const int m = px(120);
    row->setContentsMargins(m, m, m, m);
    row->setMenuBar(menuBar);
    row->addWidget(RTF, 1);
    row->addLayout(lines);
    row->addLayout(column);

    // Before a file is opened the box is open for typing or pasting.
    Check1->setChecked(false);
    RTF->setLocked(false);

    connect(mnuOpen, &QAction::triggered, this, &frmRTF::mnuOpen_Click);
    connect(mnuClose, &QAction::triggered, this, &frmRTF::mnuClose_Click);
    // The clicked signal comes from the person's click, not from setChecked, so code that ticks
    // the box must also lock or unlock the text itself.
    connect(Check1, &QCheckBox::clicked, this, &frmRTF::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmRTF::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmRTF::Command2_Click);

    fixClientSize(7695, 5520);
}

void frmRTF::mnuOpen_Click()
{
    FileDialogRequest req;
    req.filter = QStringLiteral("Rich Text Files (*.rtf);;Text files (*.txt)");
    // The file is only read, so there is nothing to overwrite and nothing to ask about.
    req.confirmOverwrite = false;
    const std::optional<QString> path = Prompts::instance().openFile(req);
    // A cancelled dialog leaves the text and its lock as they were.
    if (!path || path->isEmpty())
        return;
    QString error;
    if (!RTF->LoadFile(*path, &error)) {
        // Said aloud: a file that silently failed to load would look empty.
        MsgBox(QStringLiteral("The file %1 could not be read.\n%2").arg(QFileInfo(*path).fileName(), error),
               MsgButtons::OkOnly, MsgIcon::Exclamation);
        return;
    }
    // Reached only after a successful load. A loaded file starts locked against stray typing, and
    // the person can untick the box to edit it before inserting.
    RTF->setLocked(true);
    Check1->setChecked(true);
    RTF->setFocus();
}

void frmRTF::mnuClose_Click() { close(); }

void frmRTF::Check1_Click() { RTF->setLocked(Check1->isChecked()); }

void frmRTF::Command1_Click()
{
    // With no document open the insertion does nothing and the window still closes.
    InsertAtCaret(RtfToHtml(RTF->TextRTF()));
    close();
}

void frmRTF::Command2_Click() { close(); }
