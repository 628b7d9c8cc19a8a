/*
 * Builds a toolbar from a fixed table and carries out the matching entry when a button is clicked.
 * Each action passes its one-based number to Toolbar3_ButtonClick, which finds the table entry
 * again and lets its kind decide whether target is a window's name or markup to insert. The active
 * document is asked for on every click, since some kinds act differently in the design view.
 */
#include "dialogs/page/objects.h"

#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/statelabel.h"
#include "document/textutils.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/units.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QIcon>
#include <QToolBar>

// The position in this table is also the button's number. The size 19 is repeated in the
// constructor's loop and in the range check of Toolbar3_ButtonClick, so all of them must change
// together. The markup of Row and Column is used only outside the design view, which runs a
// command of its own instead.
const ObjectButton kObjectButtons[19] = {
    {"Image", "Image", ObjectButton::Window, "frmImage"},
    {"Hyperlink", "Hyperlink", ObjectButton::Window, "frmHyperlink"},
    {"Table", "Table", ObjectButton::Window, "frmTables"},
    {"Row", "Row", ObjectButton::TableRow, "<TR></TR>"},
    {"Column", "Column", ObjectButton::TableColumn, "<TD></TD>"},
    {"ActiveX", "ActiveX", ObjectButton::Window, "frmActiveX"},
    {"Form", "Form", ObjectButton::Literal, "<FORM></FORM>"},
    {"Text Field", "TextField", ObjectButton::Literal, "<INPUT type=\"text\">"},
    {"Text Area", "TextArea", ObjectButton::Literal, "<textarea></textarea>"},
    {"File Field", "FileField", ObjectButton::Literal, "<INPUT type=\"file\">"},
    {"Password Field", "PasswordField", ObjectButton::Literal, "<INPUT type=\"password\">"},
    {"Hidden Field", "HiddenField", ObjectButton::Literal, "<INPUT type=\"hidden\">"},
    {"Checkbox", "Checkbox", ObjectButton::Literal, "<INPUT type=\"checkbox\">"},
    {"Button", "Button", ObjectButton::Literal, "<INPUT type=\"button\">"},
    {"Radio Button", "RadioButton", ObjectButton::Literal, "<INPUT type=\"radio\">"},
    {"Frame", "Frame", ObjectButton::Frame, "frmFrame"},
    {"Color", "Color", ObjectButton::Colour, "ColorPickers"},
    {"Date", "Date", ObjectButton::Window, "frmDate"},
    {"Tag", "Tag", ObjectButton::Window, "frmTagDesigner"},
};

Objects::Objects(MainWindow *main, QWidget *parent)
    : QWidget(parent), m_main(main)
{
    setObjectName("Objects");
    Toolbar3 = new QToolBar(this);
    Toolbar3->setObjectName("Toolbar3");
    Toolbar3->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Toolbar3->setIconSize(QSize(16, 16));
    const QString folder = pictureFolder();
    for (int i = 0; i < 19; ++i) {
        const ObjectButton &b = kObjectButtons[i];
        QAction *action = Toolbar3->addAction(
            QIcon(folder + QLatin1Char('/') + QLatin1String(b.picture) + QStringLiteral(".ico")),
            QLatin1String(b.text));
        // The picture's name doubles as the object name, so the button "Text Field" is found as
        // "TextField".
        action->setObjectName(QLatin1String(b.picture));
        // Copied into the lambda by value, because i moves on. The Image button has i = 0, sends 1
        // and is looked up at index 0 again.
        const int index = i + 1;
        connect(action, &QAction::triggered, this, [this, index] { Toolbar3_ButtonClick(index); });
    }
    Toolbar3->adjustSize();
    resize(Toolbar3->sizeHint().width(), Toolbar3->sizeHint().height());
}

QString Objects::pictureFolder()
{
    return ProgramFolder::shippedDataPath() + QStringLiteral("/Objects");
}

void Objects::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The control is as wide as its toolbar.
    const int width = Toolbar3->sizeHint().width();
    // The toolbar gets its preferred width even when the control has been given another one; only
    // the height follows the control.
    Toolbar3->setGeometry(0, 0, width, height());
    // The resize raises this event again; the comparison ends that once the widths agree. The
    // local width hides the method, hence this->width().
    if (this->width() != width)
        resize(width, height());
}

void Objects::Toolbar3_ButtonClick(int index)
{
    if (index < 1 || index > 19 || !m_main)
        return;
    const ObjectButton &b = kObjectButtons[index - 1];
    const QString target = QLatin1String(b.target);
    frmDocument *doc = m_main->ActiveForm();
    // False without a document as well, so doc->Design below is reached only with a valid doc, and
    // the other branches treat no document like the source view.
    const bool design = doc && doc->isDesignView();
    switch (b.kind) {
    case ObjectButton::Window:
        m_main->showWindow(target, true);
        break;
    case ObjectButton::Literal:
        InsertAtCaret(target);
        break;
    case ObjectButton::TableRow:
    case ObjectButton::TableColumn:
        // In the design view the row or column is added by the editor's own command; elsewhere the
        // empty tag pair from the table goes in at the caret.
        if (design)
            doc->Design->ExecCommand(b.kind == ObjectButton::TableRow ? DesignView::InsertTableRow
                                                                      : DesignView::InsertTableColumn);
        else
            InsertAtCaret(target);
        break;
    case ObjectButton::Frame:
        if (design)
            MsgBox(QStringLiteral("The design view does not support frames."), MsgButtons::OkOnly, MsgIcon::Critical);
        else
            m_main->showWindow(target, true);
        break;
    case ObjectButton::Colour:
        // The full colour dialog inserts its colour itself; until it is part
        // of the program the plain picker stands in.
        if (MainWindow::windowBuilt(target)) {
            m_main->showWindow(target, true);
        } else if (const std::optional<QColor> colour = Prompts::instance().color(Qt::white)) {
            // Reached only when the picker, which starts at white, returns a colour; otherwise
            // nothing is inserted.
            InsertAtCaret(QStringLiteral("#") + ColorToHtml(Units::valueFromColor(*colour)));
        }
        break;
    }
}
