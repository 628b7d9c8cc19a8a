/*
 * Walks the user through three pages and inserts the resulting table markup at the caret. The
 * constructor builds the pages, puts them in a stacked widget and shows step 0; Next and Back then
 * move CurrentStep through showStep. On the size page the plus and minus buttons rewrite two
 * hidden text boxes, whose change signals pass the counts to the preview. The controls themselves
 * hold the state between steps: choices() reads them together when finish() runs, which then
 * builds the table, inserts it and closes the window.
 */
#include "dialogs/elements/frmtables.h"

#include "dialogs/elements/htmlcolorcombo.h"
#include "dialogs/elements/tablemarkup.h"
#include "dialogs/elements/tablepreview.h"
#include "document/insertroutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <climits>

namespace {

// The header band's two lines for one step: the title goes to Label1, the subtitle to Label4.
struct StepTitle
{
    const char *title;
    const char *subtitle;
};

// Indexed by CurrentStep, so the order must match that of the pages in w. showStep reads it
// without a range check, and kStepCount has to change along with it.
const StepTitle kSteps[] = {
    {"Select Columns/Rows", "Select how many columns/rows the table will contain"},
    {"Table Properties", "Change the properties to the table so it fits your needs"},
    {"Table contents", "Select what kind of data that each cell will contain."},
};
constexpr int kStepCount = 3;

// These captions double as the state of Command5: its handler compares the button's text with
// kNext to decide between moving on and finishing. The two must therefore stay different.
const QString kNext = QStringLiteral("&Next");
const QString kFinish = QStringLiteral("&Finish");

// Past this many rows or columns the build shows its progress.
constexpr qint64 kQuietSize = 20;

// The largest number that fits the boxes limited to three characters.
constexpr int kSpinnerMax = 999;

// The header's picture: a small ruled table.
QPixmap headerPicture()
{
    QPixmap pm(32, 32);
    // A new pixmap holds undefined pixels until it is filled; the transparent fill also lets the
    // band show around the table.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(2, 4, 28, 24, Qt::white);
    p.fillRect(2, 4, 28, 6, QColor(0x00, 0x00, 0x80));
    p.setPen(QColor(0x40, 0x40, 0x40));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so 27 by 23
    // outlines exactly the 28 by 24 area filled above.
    p.drawRect(2, 4, 27, 23);
    // The column lines start at y 10, just below the blue title row, which covers y 4 to 9.
    for (int x : {11, 20})
        p.drawLine(x, 10, x, 27);
    for (int y : {16, 22})
        p.drawLine(2, y, 29, y);
    return pm;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A heading that starts a new group, set off from the one above.
QLabel *section(const QString &text, QWidget *parent)
{
    // The gap is a margin inside the label itself, so the grid rows keep their even spacing.
    QLabel *l = heading(text, parent);
    l->setContentsMargins(0, InsertDialog::px(180), 0, 0);
    return l;
}

// Reads a count from its box. Text that is empty or not a number gives 0, since toLongLong returns
// 0 when it fails.
qint64 count(const QLineEdit *box)
{
    return box->text().trimmed().toLongLong();
}

} // namespace

frmTables::frmTables(MainWindow *main)
    : InsertDialog(main, "frmTables", QStringLiteral("Table Wizard"))
{
    Frame1 = named(new QFrame(this), "Frame1");
    // A child widget normally lets its parent's background through; without this the white of the
    // palette set below would not be painted. Black text is set with it so that the band stays
    // readable under a dark theme.
    Frame1->setAutoFillBackground(true);
    QPalette band = Frame1->palette();
    band.setColor(QPalette::Window, Qt::white);
    band.setColor(QPalette::WindowText, Qt::black);
    Frame1->setPalette(band);
    Frame1->setFixedHeight(px(840));
    Image1 = named(new QLabel(Frame1), "Image1");
    Image1->setPixmap(headerPicture());
    Label1 = named(heading(QString(), Frame1), "Label1");
    Label4 = named(new QLabel(Frame1), "Label4");
    auto *titles = new QVBoxLayout;
    titles->addWidget(Label1);
    titles->addWidget(Label4);
    titles->addStretch();
    auto *bandLayout = new QHBoxLayout(Frame1);
    bandLayout->setContentsMargins(px(240), px(120), px(240), px(120));
    bandLayout->addLayout(titles, 1);
    bandLayout->addWidget(Image1, 0, Qt::AlignTop);

    Pages = named(new QStackedWidget(this), "Pages");
    Pages->setFixedSize(px(8055), px(5055));
    // The order here is the step order: a page's place in w is also its index in Pages and its row
    // in kSteps. The pages are made without a parent, and the stack takes ownership of them in
    // addWidget.
    w << buildSizePage() << buildPropertiesPage() << buildContentsPage();
    for (int i = 0; i < w.size(); ++i) {
        w[i]->setObjectName(QStringLiteral("w"));
        w[i]->setProperty("index", i);
        Pages->addWidget(w[i]);
    }

    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedWidth(px(2400));
    ProgressBar1->hide();
    Command6 = makeButton("Command6", QStringLiteral("&Back"));
    Command6->setEnabled(false);
    Command5 = makeButton("Command5", kNext);
    setDefaultButton(Command5);
    Command7 = makeButton("Command7", QStringLiteral("&Cancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar1);
    buttons->addStretch();
    buttons->addWidget(Command6);
    buttons->addWidget(Command5);
    buttons->addSpacing(px(120));
    buttons->addWidget(Command7);

    auto *below = new QVBoxLayout;
    below->setContentsMargins(px(120), px(120), px(120), px(120));
    below->addWidget(Pages);
    below->addStretch();
    below->addLayout(buttons);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(Frame1);
    outer->addLayout(below, 1);

    connect(Command5, &QPushButton::clicked, this, &frmTables::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmTables::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmTables::Command7_Click);

    // Comes after the pages and the header labels exist, since it writes to them. It leaves the
    // buttons alone, so their state for step 0 (Back disabled, caption Next) is set above.
    showStep(0);
    // The width is that of the pages, 8055, plus the two side margins of 120.
    fixClientSize(8295, 6720);
    Command5->setFocus();
}

QWidget *frmTables::buildSizePage()
{
    auto *page = new QWidget;
    Picture1 = named(new TablePreview(page), "Picture1");
    Picture1->setFixedSize(px(7455), px(4215));

    // The counts live in these two hidden boxes; only the buttons write them.
    Text1 = named(new QLineEdit(QStringLiteral("2"), page), "Text1");
    Text2 = named(new QLineEdit(QStringLiteral("2"), page), "Text2");
    Text1->hide();
    Text2->hide();

    auto countButton = [this, page](const char *name, const QString &caption, const QString &tip) {
        QPushButton *b = makeButton(name, caption);
        // Moves the button onto the page, so that it shows and hides with the size step.
        b->setParent(page);
        b->setToolTip(tip);
        b->setFixedSize(px(255), px(255));
        return b;
    };
    Command1 = countButton("Command1", QStringLiteral("+"), QStringLiteral("Increase number of rows"));
    Command2 = countButton("Command2", QStringLiteral("-"), QStringLiteral("Decrease number of rows"));
    Command3 = countButton("Command3", QStringLiteral("+"), QStringLiteral("Increase number of columns"));
    Command4 = countButton("Command4", QStringLiteral("-"), QStringLiteral("Decrease number of columns"));

    auto *rowButtons = new QVBoxLayout;
    rowButtons->addWidget(Command1);
    rowButtons->addWidget(Command2);
    rowButtons->addStretch();
    auto *columnButtons = new QHBoxLayout;
    columnButtons->addWidget(Command3);
    columnButtons->addWidget(Command4);
    columnButtons->addStretch();

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(px(240), px(240), 0, 0);
    grid->addWidget(Picture1, 0, 0);
    grid->addLayout(rowButtons, 0, 1);
    grid->addLayout(columnButtons, 1, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);

    connect(Command1, &QPushButton::clicked, this, &frmTables::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmTables::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmTables::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmTables::Command4_Click);
    connect(Text1, &QLineEdit::textChanged, this, &frmTables::Text1_Change);
    connect(Text2, &QLineEdit::textChanged, this, &frmTables::Text2_Change);
    // The starting "2" was set before the signals were connected, so the preview is given both
    // counts by hand. Picture1 must exist by now.
    Text1_Change();
    Text2_Change();
    return page;
}

// Turns a vertical scroll bar into an up and down spinner. Its upper arrow lowers the bar's value,
// so the box gets the maximum less the value: the bar starts at 999, which stands for 0, and one
// click up gives 998 and writes 1. The link runs one way, from the bar to the box.
QWidget *frmTables::spinnerPair(QLineEdit *box, QScrollBar *spinner)
{
    spinner->setRange(0, kSpinnerMax);
    spinner->setSingleStep(1);
    spinner->setPageStep(1);
    // Set before the box listens: the boxes keep their own starting text.
    spinner->setValue(kSpinnerMax);
    spinner->setFixedWidth(px(255));
    box->setFixedWidth(px(735));
    connect(spinner, &QScrollBar::valueChanged, box,
            [box, spinner](int value) { box->setText(QString::number(spinner->maximum() - value)); });

    auto *pair = new QWidget;
    auto *row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(box);
    row->addWidget(spinner);
    row->addStretch();
    // Fixed to the height of the box, as a vertical scroll bar would otherwise ask for more room.
    spinner->setFixedHeight(box->sizeHint().height());
    return pair;
}

QWidget *frmTables::buildPropertiesPage()
{
    auto *page = new QWidget;
    // The start text must be one of the items: on a list that can't be edited, setCurrentText
    // selects the matching entry and does nothing if there is none.
    auto list = [page](const char *name, const QStringList &items, const QString &start) {
        auto *c = named(new QComboBox(page), name);
        c->addItems(items);
        c->setCurrentText(start);
        return c;
    };
    TAlign = list("TAlign", {"(None)", "Center", "Left", "Right"}, QStringLiteral("Left"));
    VAlign = list("VAlign", {"(None)", "Baseline", "Bottom", "Middle", "Top"}, QStringLiteral("Top"));

    auto box = [page](const char *name, int maxLength, const QString &start = QString()) {
        auto *b = named(new QLineEdit(start, page), name);
        b->setMaxLength(maxLength);
        return b;
    };
    auto spinner = [page](const char *name) { return named(new QScrollBar(Qt::Vertical, page), name); };
    Text6 = box("Text6", 3);
    VScroll4 = spinner("VScroll4");
    Check1 = named(new QCheckBox(QStringLiteral("%"), page), "Check1");
    Text5 = box("Text5", 4);
    VScroll3 = spinner("VScroll3");
    Check2 = named(new QCheckBox(QStringLiteral("%"), page), "Check2");
    Text3 = box("Text3", 3);
    VScroll1 = spinner("VScroll1");
    Text4 = box("Text4", 4);
    VScroll2 = spinner("VScroll2");
    Text7 = box("Text7", 3, QStringLiteral("0"));
    VScroll5 = spinner("VScroll5");
    Color = named(new HtmlColorCombo(page), "Color");

    auto *left = new QGridLayout;
    // The next free grid row. Only the last widget placed in a row advances it: in the Height row
    // the label and the box use row 3, and the check box moves on to 4.
    int row = 0;
    left->addWidget(heading(QStringLiteral("Table Alignment"), page), row++, 0, 1, 3);
    left->addWidget(TAlign, row++, 0, 1, 3);
    left->addWidget(section(QStringLiteral("Dimensions"), page), row++, 0, 1, 3);
    left->addWidget(new QLabel(QStringLiteral("Height"), page), row, 0);
    left->addWidget(spinnerPair(Text6, VScroll4), row, 1);
    left->addWidget(Check1, row++, 2);
    left->addWidget(new QLabel(QStringLiteral("Width"), page), row, 0);
    left->addWidget(spinnerPair(Text5, VScroll3), row, 1);
    left->addWidget(Check2, row++, 2);
    left->addWidget(section(QStringLiteral("Border"), page), row++, 0, 1, 3);
    left->addWidget(new QLabel(QStringLiteral("Border thickness"), page), row, 0);
    left->addWidget(spinnerPair(Text7, VScroll5), row++, 1);
    // By now row is 7, the empty one after the last widget. Giving it the stretch pushes the rows
    // above it to the top.
    left->setRowStretch(row, 1);

    auto *right = new QGridLayout;
    row = 0;
    right->addWidget(heading(QStringLiteral("Cell Vertical Alignment"), page), row++, 0, 1, 2);
    right->addWidget(VAlign, row++, 0, 1, 2);
    right->addWidget(section(QStringLiteral("Cell Spacing/Padding"), page), row++, 0, 1, 2);
    right->addWidget(new QLabel(QStringLiteral("Spacing"), page), row, 0);
    right->addWidget(spinnerPair(Text3, VScroll1), row++, 1);
    right->addWidget(new QLabel(QStringLiteral("Padding"), page), row, 0);
    right->addWidget(spinnerPair(Text4, VScroll2), row++, 1);
    right->addWidget(section(QStringLiteral("Table color"), page), row++, 0, 1, 2);
    right->addWidget(Color, row++, 0, 1, 2);
    right->setRowStretch(row, 1);

    auto *columns = new QHBoxLayout(page);
    columns->setContentsMargins(px(240), px(120), px(240), px(120));
    columns->addLayout(left);
    // A gap, not the layout's spacing: the grids would take that for their own rows.
    columns->addSpacing(px(600));
    columns->addLayout(right);
    return page;
}

QWidget *frmTables::buildContentsPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(px(240), px(120), px(240), px(120));
    // Adds one choice with its indented explanation. The radio buttons exclude each other because
    // they share the page as parent; one moved to another parent would drop out of the group.
    auto option = [page, column](const char *name, const QString &caption, const QString &explanation) {
        auto *o = named(new QRadioButton(caption, page), name);
        QFont f = o->font();
        f.setBold(true);
        o->setFont(f);
        column->addWidget(o, 0, Qt::AlignLeft);
        if (!explanation.isEmpty()) {
            auto *l = new QLabel(explanation, page);
            l->setIndent(px(360));
            column->addWidget(l);
        }
        return o;
    };
    Option5 = option("Option5", QStringLiteral("Nothing"), QStringLiteral("No text will be inserted in the cells"));
    Option1 = option("Option1", QStringLiteral("Comment cell number"),
                     QStringLiteral("A comment with the current cell number will be inserted."));
    Option2 = option("Option2", QStringLiteral("Cell number"),
                     QStringLiteral("The same as the one above, but with this the cell number will be visible"));
    Option3 = option("Option3", QStringLiteral("Non breaking space"),
                     QStringLiteral(" A space will be inserted in each cell"));
    // No explanation here: the custom text box takes its place below, with the same indent of 360.
    Option4 = option("Option4", QStringLiteral("Custom"), QString());
    Text8 = named(new QLineEdit(QStringLiteral("My cell"), page), "Text8");
    auto *custom = new QHBoxLayout;
    custom->addSpacing(px(360));
    custom->addWidget(Text8);
    column->addLayout(custom);
    column->addStretch();
    Option5->setChecked(true);

    // The custom text can be edited only while it is the chosen content.
    Text8->setEnabled(false);
    // Option4 starts unchecked and toggled fires only on a change, so the box had to be disabled
    // by hand first.
    connect(Option4, &QRadioButton::toggled, Text8, &QWidget::setEnabled);
    return page;
}

// Gathers the three pages into one value without changing a control, so it can be called at any
// step. The text fields are passed on just as typed, empty ones included; only the two counts are
// turned into numbers.
TableChoices frmTables::choices() const
{
    TableChoices c;
    // Mind the order: Text1 holds the columns and Text2 the rows.
    c.columns = count(Text1);
    c.rows = count(Text2);
    c.border = Text7->text();
    c.align = TAlign->currentText();
    c.valign = VAlign->currentText();
    c.height = Text6->text();
    c.heightPercent = Check1->isChecked();
    c.width = Text5->text();
    c.widthPercent = Check2->isChecked();
    c.color = Color->currentText();
    c.spacing = Text3->text();
    c.padding = Text4->text();
    // At most one of the buttons is checked, so the order of the tests does not matter. Option5
    // has no test of its own and falls through to Nothing.
    if (Option1->isChecked())
        c.content = CellContent::CommentNumber;
    else if (Option2->isChecked())
        c.content = CellContent::Number;
    else if (Option3->isChecked())
        c.content = CellContent::NonBreakingSpace;
    else if (Option4->isChecked())
        c.content = CellContent::Custom;
    else
        c.content = CellContent::Nothing;
    c.customText = Text8->text();
    return c;
}

void frmTables::Command1_Click() { stepCount(Text2, Command2, +1); }

void frmTables::Command2_Click() { stepCount(Text2, Command2, -1); }

void frmTables::Command3_Click() { stepCount(Text1, Command4, +1); }

void frmTables::Command4_Click() { stepCount(Text1, Command4, -1); }

// Shared by the four count buttons. Setting the text fires the box's change signal, which updates
// the preview. From 2, a step of -1 writes 1 and disables minus; a further -1 would give 0 and
// returns with the box untouched. From 1, a step of +1 writes 2 and enables minus again.
void frmTables::stepCount(QLineEdit *box, QPushButton *minus, int step)
{
    const qint64 value = count(box) + step;
    // A table keeps at least one row and one column, whoever calls.
    if (value < 1)
        return;
    box->setText(QString::number(value));
    minus->setEnabled(value > 1);
}

void frmTables::Text1_Change() { Picture1->setColumns(count(Text1)); }

void frmTables::Text2_Change() { Picture1->setRows(count(Text2)); }

// The step must be from 0 to kStepCount - 1. The page and both titles change together here, while
// the callers set the buttons to suit the new step.
void frmTables::showStep(int step)
{
    CurrentStep = step;
    Pages->setCurrentIndex(step);
    Label1->setText(QString::fromLatin1(kSteps[step].title));
    Label4->setText(QString::fromLatin1(kSteps[step].subtitle));
}

// Next and Finish are one button. Moving from step 1 to step 2 reaches the last page and changes
// the caption to Finish, so the following click takes the first branch.
void frmTables::Command5_Click()
{
    if (Command5->text() != kNext) {
        finish();
        return;
    }
    if (CurrentStep + 1 >= kStepCount)
        return;
    showStep(CurrentStep + 1);
    if (CurrentStep == kStepCount - 1)
        Command5->setText(kFinish);
    // Any step reached by Next has one before it.
    Command6->setEnabled(true);
}

void frmTables::Command6_Click()
{
    if (CurrentStep <= 0)
        return;
    showStep(CurrentStep - 1);
    if (CurrentStep == 0)
        Command6->setEnabled(false);
    // Going back always leaves the last page, so the button must mean Next again; otherwise the
    // next click would insert the table early.
    Command5->setText(kNext);
}

void frmTables::Command7_Click() { close(); }

// Reads the choices once, so that the progress range, the stride and the markup come from the same
// numbers, then inserts the table and closes.
void frmTables::finish()
{
    const TableChoices c = choices();
    // Either count is enough: 20 by 20 builds without the bar, while 21 rows or 21 columns show
    // it.
    const bool showProgress = c.columns > kQuietSize || c.rows > kQuietSize;
    if (showProgress) {
        // The counts are 64-bit but the bar takes int, so larger values are held at INT_MAX
        // instead of wrapping.
        ProgressBar1->setRange(0, int(qMin<qint64>(c.rows + 1, INT_MAX)));
        ProgressBar1->show();
    }
    // About a hundred visible steps, however many rows.
    const qint64 stride = qMax<qint64>(1, c.rows / 100);
    const QString table = BuildWizardTable(c, [this, showProgress, stride](qint64 row) {
        if (!showProgress)
            return;
        // The value is set for each reported row, but only rows divisible by the stride force a
        // repaint: 1000 rows give a stride of 10, 250 give 2. Below 100 the division gives 0, and
        // the qMax above keeps the remainder from dividing by zero.
        ProgressBar1->setValue(int(qMin<qint64>(row, INT_MAX)));
        // Painted at once: the build runs without returning to the event loop.
        if (row % stride == 0)
            ProgressBar1->repaint();
    });
    InsertAtCaret(activeDocument(), table);
    close();
}
