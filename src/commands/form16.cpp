/*
 * Builds the Goto dialog and moves the caret of the active document's source editor. Clicking a
 * radio button puts the dialog into one of three modes: typed number, no input, or bookmark list.
 * Each mode decides what the shared input cell shows and whether OK can be pressed. The target is
 * worked out only when OK is clicked: the checked option picks the branch, and the document is
 * looked up again at that moment. A successful jump closes the dialog and hands the focus to the
 * editor, while a number that can't be used leaves it open for another try.
 */
#include "commands/form16.h"

#include "commands/bookmarks.h"
#include "commands/gotonumber.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/intervaltimer.h"
#include "platform/prompts.h"
#include "platform/units.h"
#include "shell/mainwindow.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Sizes here are in twips, 1440 to the inch, so the margin of 120 is a twelfth of an inch.
int px(double twips) { return Units::twipsToPixels(twips); }

// One pixel-wide strip filled with a palette colour; a dark and a light one side by side look like
// an engraved groove.
QFrame *etchLine(QWidget *parent, const char *name, QPalette::ColorRole colour)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFixedWidth(1);
    // Without this a plain child widget doesn't paint its Window colour, and the strip would be
    // invisible.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, p.color(colour));
    line->setPalette(p);
    return line;
}

// Shows the message and nothing more; callers return right after it, so the dialog stays open with
// the typed text.
void invalidNumber()
{
    MsgBox(QStringLiteral("Invalid line number!"), MsgButtons::OkOnly, MsgIcon::Critical);
}

} // namespace

// A null main is allowed: there is then no active document, and the dialog centres on the primary
// screen.
Form16::Form16(MainWindow *main)
    : QDialog(MainWindow::owner(main), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                        | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_main(main)
{
    setObjectName("Form16");
    setWindowTitle(QStringLiteral("Goto"));
    // Loaded anew at every opening: nothing carries over from the last one.
    setAttribute(Qt::WA_DeleteOnClose);

    Label2 = new QLabel(QStringLiteral("Goto..."), this);
    Label2->setObjectName("Label2");
    // All five buttons share this dialog as parent, which makes them mutually exclusive;
    // Command1_Click relies on that.
    auto option = [this](const char *name, const char *caption) {
        auto *b = new QRadioButton(QLatin1String(caption), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Option1 = option("Option1", "Line");
    Option2 = option("Option2", "Character");
    Option4 = option("Option4", "End");
    Option5 = option("Option5", "Bookmark");
    Option3 = option("Option3", "Start");
    Option1->setChecked(true);

    Label1 = new QLabel(QStringLiteral("Enter number"), this);
    Label1->setObjectName("Label1");
    Txtgo = new QLineEdit(this);
    Txtgo->setObjectName("Txtgo");
    CMBBook = new QComboBox(this);
    CMBBook->setObjectName("CMBBook");
    CMBBook->setEditable(false);
    CMBBook->hide();

    Command1 = new QPushButton(QStringLiteral("&OK"), this);
    Command1->setObjectName("Command1");
    Command1->setDefault(true);
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Cancel"), this);
    Command2->setObjectName("Command2");

    Line1 = etchLine(this, "Line1", QPalette::Dark);
    Line2 = etchLine(this, "Line2", QPalette::Light);

    auto *input = new QGridLayout;
    input->setContentsMargins(0, 0, 0, 0);
    input->setVerticalSpacing(2);
    input->addWidget(Label2, 0, 0);
    input->addWidget(Option1, 0, 1);
    input->addWidget(Option2, 1, 1);
    input->addWidget(Option4, 2, 1);
    input->addWidget(Option5, 0, 2);
    input->addWidget(Option3, 1, 2);
    input->addWidget(Label1, 3, 0, 1, 3);
    // The list takes the number box's place and width.
    input->addWidget(Txtgo, 4, 0, 1, 3);
    // Both widgets sit in the same cell, so whoever shows one must hide the other.
    input->addWidget(CMBBook, 4, 0, 1, 3);

    auto *etch = new QHBoxLayout;
    etch->setSpacing(0);
    etch->addWidget(Line1);
    etch->addWidget(Line2);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(px(120), px(120), px(120), px(120));
    row->addLayout(input, 1);
    row->addLayout(etch);
    row->addLayout(buttons);

    setTabOrder(Option1, Option2);
    setTabOrder(Option2, Option4);
    setTabOrder(Option4, Option5);
    setTabOrder(Option5, Option3);
    setTabOrder(Option3, CMBBook);
    setTabOrder(CMBBook, Command1);
    setTabOrder(Command1, Command2);
    setTabOrder(Command2, Txtgo);
    Option1->setFocus();

    Timer1 = new IntervalTimer(this, QStringLiteral("Timer1"));

    // The signal is clicked, not toggled, so checking Option1 in the constructor runs no handler
    // and the label starts as "Enter number".
    connect(Option1, &QRadioButton::clicked, this, &Form16::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &Form16::Option2_Click);
    connect(Option3, &QRadioButton::clicked, this, &Form16::Option3_Click);
    connect(Option4, &QRadioButton::clicked, this, &Form16::Option4_Click);
    connect(Option5, &QRadioButton::clicked, this, &Form16::Option5_Click);
    connect(Txtgo, &QLineEdit::textChanged, this, &Form16::Txtgo_Change);
    connect(Timer1, &QTimer::timeout, this, &Form16::Timer1_Timer);
    connect(Command1, &QPushButton::clicked, this, &Form16::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form16::Command2_Click);
    // A pick in the list is noticed by the timer, not by a signal of the list,
    // so the OK button follows one rule however the entry was chosen.
    Timer1->setInterval(100);

    const QSize hint = sizeHint();
    // The larger of the design size and the layout's need wins, so a bigger font doesn't clip the
    // controls.
    setFixedSize(qMax(px(5430), hint.width()), qMax(px(1935), hint.height()));
    const QScreen *screen = main ? main->widget()->screen() : QGuiApplication::primaryScreen();
    // Needs the final size, because half of it is subtracted from the screen's centre.
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

frmDocument *Form16::activeDocument() const
{
    return m_main ? m_main->ActiveForm() : nullptr;
}

// Shared by the line and character options, which differ only in the prompt.
void Form16::numberMode(const QString &prompt)
{
    CMBBook->hide();
    Txtgo->show();
    Label1->setText(prompt);
    // Must come before setFocus, since a disabled box can't take the focus, and before
    // Txtgo_Change, which reads the enabled state.
    Txtgo->setEnabled(true);
    Txtgo->setFocus();
    // Called by hand because switching modes doesn't alter the text, so textChanged would not
    // fire.
    Txtgo_Change();
    Txtgo->selectAll();
}

// Start and End need no input: the box keeps its text but is greyed, and the focus goes to OK so
// that Enter jumps at once.
void Form16::modeWithoutInput()
{
    CMBBook->hide();
    Txtgo->show();
    Txtgo->setEnabled(false);
    Label1->setText(QString());
    Command1->setEnabled(true);
    Command1->setFocus();
}

void Form16::Option1_Click() { numberMode(QStringLiteral("Enter Line number")); }
void Form16::Option2_Click() { numberMode(QStringLiteral("Enter Character number")); }
void Form16::Option3_Click() { modeWithoutInput(); }
void Form16::Option4_Click() { modeWithoutInput(); }

void Form16::Option5_Click()
{
    CMBBook->show();
    Txtgo->hide();
    // Emptied before the document check, so names from an earlier scan don't linger when no
    // document is open.
    CMBBook->clear();
    Label1->setText(QStringLiteral("Select Bookmark"));
    // With no document there is nothing to list; the dialog stays usable.
    const frmDocument *doc = activeDocument();
    if (!doc)
        return;
    const Bookmarks::ScanResult scan = Bookmarks::Scan(doc->rtfText->Text());
    // The first entry added becomes the selected one.
    CMBBook->addItems(scan.names);
    if (scan.ranPastEnd && !CMBBook->currentText().isEmpty())
        Command1->setEnabled(true);
}

// An empty box blocks OK only while it is enabled; a disabled one means Start or End, which need
// no number.
void Form16::Txtgo_Change()
{
    Command1->setEnabled(!Txtgo->text().isEmpty() || !Txtgo->isEnabled());
}

void Form16::Timer1_Timer()
{
    // Only ever enables: a chosen bookmark is always something to go to.
    if (!CMBBook->currentText().isEmpty())
        Command1->setEnabled(true);
}

// Text that is no number is reported even without a document, because parsing comes before the
// editor check.
void Form16::Command1_Click()
{
    frmDocument *doc = activeDocument();
    CodeHighlight *editor = doc ? doc->rtfText : nullptr;
    if (Option1->isChecked() || Option2->isChecked()) {
        const GotoNumber number = GotoNumber::parse(Txtgo->text());
        if (number.kind == GotoNumber::Kind::NotANumber) {
            invalidNumber();
            return;
        }
        // A number that is too large gets no message: the click does nothing and the dialog stays
        // open.
        if (number.kind == GotoNumber::Kind::TooLarge || !editor)
            return;
        if (Option1->isChecked()) {
            // Lines are numbered from 1 in the box and from 0 in the editor.
            const qsizetype start
                = number.value > 0 ? editor->LineStartPos(number.value - 1) : qsizetype(-1);
            // Typing 12 asks for the start of line index 11; typing 0 or less gives -1 here and so
            // the error message.
            if (start < 0) {
                invalidNumber();
                return;
            }
            editor->setSelStart(start);
        } else if (number.value >= 0) {
            // A negative position leaves the caret where it was.
            editor->setSelStart(number.value);
        }
    } else if (!editor) {
        return;
    } else if (Option3->isChecked()) {
        editor->setSelStart(0);
    } else if (Option4->isChecked()) {
        editor->setSelStart(editor->TextLength());
    } else if (Option5->isChecked()) {
        // The text is searched afresh, so edits made since the list was filled count. A name no
        // longer found only drops the selection, and the dialog still closes.
        const qsizetype at = Bookmarks::Find(editor->Text(), CMBBook->currentText());
        if (at >= 0)
            editor->setSelStart(at);
        else
            editor->setSelLength(0);
    }
    close();
    // Every path without an editor has returned by now. The pointer is a local, and deletion on
    // close is deferred, so using it after close() works.
    editor->SetFocus();
}

void Form16::Command2_Click() { close(); }

void Form16::keyPressEvent(QKeyEvent *event)
{
    // Escape does not cancel this dialog: only Cancel and the close button do.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Accepting the event without passing it on keeps QDialog from rejecting the dialog; other
        // keys go through, so Enter still presses the default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
