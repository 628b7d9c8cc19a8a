/*
 * Lets a person put together a form field by field and inserts its finished text into the source.
 * A strip button asks the FormBuilder model for a field; the model answers with the index of a
 * ready-made panel, which is brought to the front. Row n of List1, row n of List2 and field n of
 * the model are the same field, so additions and deletions go to all three. Typed text stays in
 * the controls until OK, when readBoxes copies it to the model before the model is asked for the
 * text. Each showing starts with a new model and new controls.
 */
#include "dialogs/page/frmform.h"

#include "dialogs/elements/pagedialogparts.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "shell/mainwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Tool-strip buttons by position: caption and picture file. Position 10 is
// the separator.
struct StripButton
{
    int position;
    const char *caption;
    const char *picture;
};

// The entries from position 2 to 9 have to follow the order of the FormFieldKind values, because a
// click turns the position into a kind by subtraction. The separator has no entry; buildToolbar
// adds it on reaching position 11.
const StripButton kStrip[] = {
    {1, "Form", "Form"},
    {2, "Hidden Field", "Hidden"},
    {3, "Textbox", "Textbox"},
    {4, "Password Field", "Password"},
    {5, "Text Area", "TextArea"},
    {6, "Listbox", "Listbox"},
    {7, "Radio Button", "Radio"},
    {8, "Check Box", "Check"},
    {9, "Button", "Button"},
    {11, "Delete Form Item", "Delete"},
    {12, "New Form", "New"},
};

// Position 2 becomes kind value 0 and position 9 becomes kind value 7.
constexpr int kFirstKindButton = 2;

// Gives a control-array member its array's name and its index.
template<class W>
W *member(W *widget, const char *name, int index)
{
    widget->setObjectName(QLatin1String(name));
    // Panels of one kind share their control names, so the object name alone does not identify a
    // control; the index property tells the copies apart.
    widget->setProperty("index", index);
    return widget;
}

// Lays a panel's controls out top to bottom, each under its caption; a row
// holds several captioned controls side by side.
class PanelLayout
{
public:
    explicit PanelLayout(QWidget *panel)
        : m_panel(panel)
        , m_column(new QVBoxLayout(panel))
    {
        m_column->setContentsMargins(0, 0, 0, 0);
    }
    // The stretch pushes the controls to the top and has to come last, so the object must end only
    // after the final control is added. That is why buildWindow gives each panel a block of its
    // own.
    ~PanelLayout() { m_column->addStretch(); }

    template<class W>
    W *add(const QString &caption, W *control)
    {
        m_column->addLayout(captioned(caption, control));
        return control;
    }
    // Takes controls that already exist, so the caller stores their pointers first, while add
    // passes its control back for storing.
    void row(std::initializer_list<std::pair<QString, QWidget *>> controls)
    {
        auto *line = new QHBoxLayout;
        for (const auto &[caption, control] : controls)
            line->addLayout(captioned(caption, control));
        m_column->addLayout(line);
    }
    QCheckBox *check(const QString &caption, const char *name, int index)
    {
        auto *box = member(new QCheckBox(caption, m_panel), name, index);
        m_column->addWidget(box);
        return box;
    }
    // Creates the box without placing it in the layout; add or row has to follow.
    QLineEdit *line(const char *name, int index) { return member(new QLineEdit(m_panel), name, index); }

private:
    // The returned layout belongs to nobody until the caller adds it to another one. The label and
    // the control are children of the panel from the start or become so then.
    QVBoxLayout *captioned(const QString &caption, QWidget *control)
    {
        auto *pair = new QVBoxLayout;
        pair->setSpacing(2);
        auto *label = new QLabel(caption, m_panel);
        // Ties the caption to its control, so a shortcut in the caption would move the focus
        // there.
        label->setBuddy(control);
        pair->addWidget(label);
        pair->addWidget(control);
        return pair;
    }

    QWidget *m_panel;
    QVBoxLayout *m_column;
};

QComboBox *actionList(QWidget *parent, int index)
{
    auto *box = member(new QComboBox(parent), "ButtonType", index);
    box->addItems({QStringLiteral("Button"), QStringLiteral("Submit"), QStringLiteral("Reset")});
    return box;
}

} // namespace

frmForm::frmForm(MainWindow *main)
    : InsertDialog(main, "frmForm", QStringLiteral("Form"))
{
    // One object for the whole run; its window is built anew at every showing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Holds a single widget, the current m_window. The margins are zero here because the window's
    // own row sets them.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QString frmForm::pictureFolder()
{
    return ProgramFolder::shippedDataPath() + QStringLiteral("/FormBuilder");
}

// Both show and hide arrive here, as does showing a dialog that is already open. Only the step
// from hidden to visible reloads, so showing an open form again keeps what was entered. The load
// comes before the base call, so the new controls are complete when the window appears.
void frmForm::setVisible(bool visible)
{
    if (visible && !isVisible())
        Form_Load();
    InsertDialog::setVisible(visible);
}

void frmForm::Form_Load()
{
    // The model is emptied together with the lists; an old model beside new empty lists would
    // break the match between rows and fields.
    m_model = FormBuilder();
    buildWindow();
    // Has to follow buildWindow, which fills the array with the new controls.
    for (const ButtonsPanel &p : Buttons)
        p.ButtonType->setCurrentIndex(0);
}

void frmForm::buildWindow()
{
    // Takes all child controls and their connections with it, and Qt removes the widget from the
    // layout. Every control pointer in the class is stale from here until it is assigned again
    // below, so nothing in between may use the old ones.
    delete m_window;
    m_window = new QWidget(this);
    layout()->addWidget(m_window);
    QWidget *w = m_window;

    buildToolbar();

    List1 = named(new QListWidget(w), "List1");
    List1->setFixedWidth(px(2000));
    // Runs row by row beside List1 and holds the second text the model keeps for each field. It is
    // never shown, and a hidden widget takes no room in the row.
    List2 = named(new QListWidget(w), "List2");
    List2->hide();

    Status = named(new QLabel(QStringLiteral("Form"), w), "Status");
    QFont heading(QStringLiteral("Verdana"), 12);
    heading.setBold(true);
    Status->setFont(heading);

    // Shows one panel at a time; bringToFront changes which one.
    PanelArea = named(new QStackedWidget(w), "PanelArea");
    Forms = named(new QWidget(PanelArea), "Forms");
    {
        PanelLayout form(Forms);
        Combo1 = form.add(QStringLiteral("Method"),
                          EditableList(named(new QComboBox(Forms), "Combo1"), {QStringLiteral("Get"), QStringLiteral("Post")}));
        Combo2 = form.add(QStringLiteral("MIME Post Method"),
                          EditableList(named(new QComboBox(Forms), "Combo2"),
                                       {QStringLiteral("application/x-www-form-urlencoded"),
                                        QStringLiteral("multipart/form-data")}));
        Text1 = form.add(QStringLiteral("Actions"), named(new QLineEdit(Forms), "Text1"));
    }
    PanelArea->addWidget(Forms);

    // All panels of all kinds are made now, and adding a field later only picks one of them. This
    // lets readBoxes and panelOf use the arrays without checking whether a panel exists.
    for (int i = 0; i < FormBuilder::PanelsPerKind; ++i) {
        auto panel = [&](const char *name) {
            QWidget *p = member(new QWidget(PanelArea), name, i);
            PanelArea->addWidget(p);
            return p;
        };
        {
            HiddenPanel &h = Hidden[i];
            h.Hidden = panel("Hidden");
            PanelLayout l(h.Hidden);
            h.Text2 = l.add(QStringLiteral("Name"), l.line("Text2", i));
            h.Text3 = l.add(QStringLiteral("Value"), l.line("Text3", i));
        }
        {
            TextboxPanel &t = Textbox[i];
            t.Textbox = panel("Textbox");
            PanelLayout l(t.Textbox);
            t.TextName = l.add(QStringLiteral("Name"), l.line("TextName", i));
            t.TextValue = l.add(QStringLiteral("Value"), l.line("TextValue", i));
            // TextHeights carries the width, by its caption here and by readBoxes, which stores it
            // as such. PasswordHeight in the next panel is the same case.
            t.TextHeights = l.line("TextHeights", i);
            t.TextMax = l.line("TextMax", i);
            l.row({{QStringLiteral("Width"), t.TextHeights}, {QStringLiteral("Maximum authorized length"), t.TextMax}});
        }
        {
            PasswordPanel &t = Password[i];
            t.Password = panel("Password");
            PanelLayout l(t.Password);
            t.PasswordName = l.add(QStringLiteral("Name"), l.line("PasswordName", i));
            t.PasswordValue = l.add(QStringLiteral("Value"), l.line("PasswordValue", i));
            t.PasswordHeight = l.line("PasswordHeight", i);
            t.PasswordMax = l.line("PasswordMax", i);
            l.row({{QStringLiteral("Width"), t.PasswordHeight},
                   {QStringLiteral("Maximum authorized length"), t.PasswordMax}});
        }
        {
            TextAreaPanel &t = TextArea[i];
            t.TextArea = panel("TextArea");
            PanelLayout l(t.TextArea);
            t.TextAreaName = l.add(QStringLiteral("Name"), l.line("TextAreaName", i));
            t.TextAreaCutOff = EditableList(member(new QComboBox(t.TextArea), "TextAreaCutOff", i),
                                            {QStringLiteral("Virtual"), QStringLiteral("Physical"), QStringLiteral("Off")});
            t.TextAreaHeight = l.line("TextAreaHeight", i);
            t.TextAreaWidth = l.line("TextAreaWidth", i);
            l.row({{QStringLiteral("Line Cut-off"), t.TextAreaCutOff},
                   {QStringLiteral("Height"), t.TextAreaHeight},
                   {QStringLiteral("Width"), t.TextAreaWidth}});
        }
        {
            ListBoxPanel &b = ListBox[i];
            b.ListBox = panel("ListBox");
            PanelLayout l(b.ListBox);
            b.ListBoxName = l.add(QStringLiteral("Name"), l.line("ListBoxName", i));
            // The number of rows is stored as the height in the model.
            b.ListBoxHeight = l.add(QStringLiteral("Rows"), l.line("ListBoxHeight", i));
            b.ListBoxMulti = l.check(QStringLiteral("Multiple Selection"), "ListBoxMulti", i);
            b.ListBoxDisabled = l.check(QStringLiteral("Disabled"), "ListBoxDisabled", i);
        }
        {
            RadioPanel &r = Radio[i];
            r.Radio = panel("Radio");
            PanelLayout l(r.Radio);
            r.RadioValue = l.add(QStringLiteral("Value"), l.line("RadioValue", i));
            // The group is stored as the field's name: in HTML, radio buttons with the same name
            // exclude each other.
            r.RadioGroup = l.add(QStringLiteral("Group"), l.line("RadioGroup", i));
            r.RadioDisabled = l.check(QStringLiteral("Disabled"), "RadioDisabled", i);
            r.RadioSelect = l.check(i == 5 ? QStringLiteral("Selected") : QStringLiteral("Select"), "RadioSelect", i);
        }
        {
            CheckPanel &c = Check[i];
            c.Check = panel("Check");
            PanelLayout l(c.Check);
            c.CheckValue = l.add(QStringLiteral("Value"), l.line("CheckValue", i));
            c.CheckName = l.add(QStringLiteral("Name"), l.line("CheckName", i));
            c.CheckDisabled = l.check(QStringLiteral("Disabled"), "CheckDisabled", i);
            c.CheckSelect = l.check(QStringLiteral("Selected"), "CheckSelect", i);
        }
        {
            ButtonsPanel &b = Buttons[i];
            b.Buttons = panel("Buttons");
            PanelLayout l(b.Buttons);
            b.ButtonValue = l.add(QStringLiteral("Value"), l.line("ButtonValue", i));
            b.ButtonName = l.add(QStringLiteral("Name"), l.line("ButtonName", i));
            b.ButtonType = l.add(QStringLiteral("Action"), actionList(b.Buttons, i));
            b.ButtonDisabled = l.check(QStringLiteral("Disabled"), "ButtonDisabled", i);
        }
    }
    PanelArea->setCurrentWidget(Forms);

    cmdOK = makeButton("cmdOK", QStringLiteral("OK"));
    cmdCancel = makeButton("cmdCancel", QStringLiteral("Cancel"));
    // As children of the window, the two buttons are deleted with it at the next rebuild.
    cmdOK->setParent(w);
    cmdCancel->setParent(w);
    setDefaultButton(cmdOK);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *right = new QVBoxLayout;
    right->addWidget(Status);
    right->addWidget(PanelArea, 1);
    right->addLayout(buttons);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, px(60), px(120), px(120));
    row->addWidget(Toolbar1);
    row->addWidget(List1);
    row->addWidget(List2);
    row->addLayout(right, 1);

    // A click, and a move of the selection by the keys, show the entry's panel.
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    // A click on another row raises both signals, and showing the same panel twice changes
    // nothing. A click on the row that is already current raises only itemClicked, which brings
    // its panel back after the Form button has covered it.
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmForm::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmForm::cmdCancel_Click);

    fixClientSize(8400, 5000);
}

void frmForm::buildToolbar()
{
    Toolbar1 = named(new QToolBar(m_window), "Toolbar1");
    Toolbar1->setOrientation(Qt::Vertical);
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const QString folder = pictureFolder();
    for (const StripButton &b : kStrip) {
        if (b.position == 11) // the separator stands in place 10
            Toolbar1->addSeparator();
        // The picture name gets the folder and the extension here, so the entry Hidden is read
        // from Hidden.ico in the FormBuilder folder.
        const QIcon icon(folder + QLatin1Char('/') + QLatin1String(b.picture) + QStringLiteral(".ico"));
        QAction *a = Toolbar1->addAction(icon, QLatin1String(b.caption));
        a->setObjectName(QStringLiteral("Toolbar1_Button"));
        a->setProperty("index", b.position);
        a->setToolTip(QLatin1String(b.caption));
        const int position = b.position;
        connect(a, &QAction::triggered, this, [this, position] { Toolbar1_ButtonClick(position); });
    }
}

QWidget *frmForm::panelOf(FormFieldKind kind, int index) const
{
    // Keeps the array access in range: -1 becomes 0, and anything past the end becomes the last
    // panel.
    const auto i = std::size_t(qBound(0, index, FormBuilder::PanelsPerKind - 1));
    switch (kind) {
    case FormFieldKind::Hidden: return Hidden[i].Hidden;
    case FormFieldKind::Textbox: return Textbox[i].Textbox;
    case FormFieldKind::Password: return Password[i].Password;
    case FormFieldKind::TextArea: return TextArea[i].TextArea;
    case FormFieldKind::ListBox: return ListBox[i].ListBox;
    case FormFieldKind::Radio: return Radio[i].Radio;
    case FormFieldKind::Check: return Check[i].Check;
    case FormFieldKind::Buttons: return Buttons[i].Buttons;
    }
    // Reached only by a value outside the listed kinds; bringToFront ignores the null. With no
    // default case, a compiler can warn when a new kind is not handled.
    return nullptr;
}

void frmForm::Toolbar1_ButtonClick(int position)
{
    // Only shows the form's own attributes. The current row of List1 stays, so Delete still works
    // on that entry.
    if (position == 1) {
        Status->setText(QStringLiteral("Form"));
        bringToFront(Forms);
    } else if (position >= kFirstKindButton && position < kFirstKindButton + FormBuilder::Kinds) {
        // Position 7, the radio button, gives value 5, which has to be the radio kind.
        addField(FormFieldKind(position - kFirstKindButton));
    } else if (position == 11) {
        deleteFormItem();
    } else if (position == 12) {
        newForm();
    }
}

void frmForm::addField(FormFieldKind kind)
{
    // The model decides first. When it has no free panel for this kind it returns nothing, and the
    // lists are still untouched, so the message is all that happens.
    const std::optional<int> panel = m_model.AddField(kind);
    if (!panel) {
        MsgBox(QStringLiteral("Max six items of each itemtype"), MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
        return;
    }
    bringToFront(panelOf(kind, *panel));
    // The new texts are taken from the end of the model's lists and added at the end of the
    // widgets, which keeps the rows equal.
    List1->addItem(m_model.List1().constLast());
    List2->addItem(m_model.List2().constLast());
    {
        // Selecting the row would call List1_Click through currentRowChanged. The signal is held
        // back and the one call is made openly after the block, when the row is set.
        const QSignalBlocker quiet(List1);
        List1->setCurrentRow(List1->count() - 1);
    }
    List1_Click();
}

void frmForm::List1_Click()
{
    const int row = List1->currentRow();
    // The row is -1 when nothing is current, for instance while newForm clears the list. The upper
    // limit guards the model against a row it no longer has.
    if (row < 0 || row >= m_model.FieldCount())
        return;
    Status->setText(m_model.List1().at(row));
    bringToFront(panelOf(m_model.KindAt(row), m_model.PanelAt(row)));
}

void frmForm::deleteFormItem()
{
    const int row = List1->currentRow();
    // Being current is not enough, the row must also be selected, so a deletion follows a visible
    // choice.
    if (row < 0 || !List1->item(row) || !List1->item(row)->isSelected())
        return;
    // The removal moves the current row; the heading and the panel in front
    // stay as they are all the same.
    const QSignalBlocker quiet(List1);
    // The same row leaves the model and both lists. takeItem hands the item over to the caller,
    // hence the delete on each.
    m_model.DeleteField(row);
    delete List2->takeItem(row);
    delete List1->takeItem(row);
    // Taking a row out can make its neighbour current. Clearing that means a second press of
    // Delete does nothing until another entry is picked.
    List1->setCurrentRow(-1);
    List1->clearSelection();
}

void frmForm::newForm()
{
    // The model goes first: clearing List1 can signal a row change, and List1_Click then finds no
    // field to show. Only the entries are dropped; text typed in the panels and the form's
    // attributes stays in the controls and is read at OK.
    m_model.NewForm();
    List2->clear();
    List1->clear();
    bringToFront(Forms);
    Status->setText(QStringLiteral("Form"));
}

void frmForm::bringToFront(QWidget *panel)
{
    if (panel)
        PanelArea->setCurrentWidget(panel);
}

// Overwrites the attributes and every panel of the model from the controls, whether or not an
// entry uses the panel. The controls are therefore the only source of these values, and anything
// set in the model alone is lost here. A new control needs its line both here and in buildWindow.
void frmForm::readBoxes()
{
    FormAttributes &form = m_model.Attributes();
    form.method = Combo1->currentText();
    form.enctype = Combo2->currentText();
    form.action = Text1->text();
    for (int i = 0; i < FormBuilder::PanelsPerKind; ++i) {
        {
            FormFieldPanel &p = m_model.Panel(FormFieldKind::Hidden, i);
            p.name = Hidden[i].Text2->text();
            p.value = Hidden[i].Text3->text();
        }
        {
            FormFieldPanel &p = m_model.Panel(FormFieldKind::Textbox, i);
            p.name = Textbox[i].TextName->text();
            p.value = Textbox[i].TextValue->text();
            p.width = Textbox[i].TextHeights->text();
            p.maxLength = Textbox[i].TextMax->text();
        }
        {
            FormFieldPanel &p = m_model.Panel(FormFieldKind::Password, i);
            p.name = Password[i].PasswordName->text();
            p.value = Password[i].PasswordValue->text();
            p.width = Password[i].PasswordHeight->text();
            p.maxLength = Password[i].PasswordMax->text();
        }
        {
            FormFieldPanel &p = m_model.Panel(FormFieldKind::TextArea, i);
            p.name = TextArea[i].TextAreaName->text();
            p.cutOff = TextArea[i].TextAreaCutOff->currentText();
            p.height = TextArea[i].TextAreaHeight->text();
            p.width = TextArea[i].TextAreaWidth->text();
        }
        {
            FormFieldPanel &p = m_model.Panel(FormFieldKind::ListBox, i);
            p.name = ListBox[i].ListBoxName->text();
            p.height = ListBox[i].ListBoxHeight->text();
            p.multiple = ListBox[i].ListBoxMulti->isChecked();
            p.disabled = ListBox[i].ListBoxDisabled->isChecked();
        }
        {
            FormFieldPanel &p = m_model.Panel(FormFieldKind::Radio, i);
            p.value = Radio[i].RadioValue->text();
            // The Group box supplies the name and the Value box the value, so buttons meant as
            // alternatives need the same group text.
            p.name = Radio[i].RadioGroup->text();
            p.disabled = Radio[i].RadioDisabled->isChecked();
            p.selected = Radio[i].RadioSelect->isChecked();
        }
        {
            FormFieldPanel &p = m_model.Panel(FormFieldKind::Check, i);
            p.value = Check[i].CheckValue->text();
            p.name = Check[i].CheckName->text();
            p.disabled = Check[i].CheckDisabled->isChecked();
            p.selected = Check[i].CheckSelect->isChecked();
        }
        {
            FormFieldPanel &p = m_model.Panel(FormFieldKind::Buttons, i);
            p.value = Buttons[i].ButtonValue->text();
            p.name = Buttons[i].ButtonName->text();
            // The caption itself is stored, not its index, so renaming an entry in actionList
            // changes what the model receives.
            p.action = Buttons[i].ButtonType->currentText();
            p.disabled = Buttons[i].ButtonDisabled->isChecked();
        }
    }
}

void frmForm::cmdOK_Click()
{
    readBoxes();
    // Taken after readBoxes, or the text would lack what was typed. The lambda below refers to
    // this local string, so it may only be run during the EditSource call.
    const QString form = m_model.Text();
    // Without a document there is nowhere to write: the dialog just closes.
    // In design view the design's own edits reach the source first and the
    // design view is loaded again after, so the form is still there when the
    // person goes back to the source.
    if (frmDocument *doc = activeDocument())
        doc->EditSource([&form](CodeHighlight *editor) { InsertSourceText(editor, form); });
    accept();
}

// Nothing is read or written. The entries remain in the hidden dialog until the next showing
// replaces them.
void frmForm::cmdCancel_Click()
{
    reject();
}
