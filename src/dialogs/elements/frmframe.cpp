/*
 * Collects the settings of a two-frame frameset on three tabs and inserts the markup BuildFrameset
 * makes from them. The first tab has a preview with a bar to drag: its signals reach the Label1
 * handlers, DragSplitter does the arithmetic, and the result moves the bar and fills the size
 * boxes. Names typed there also appear in the preview and in the second tab's headers. Build
 * gathers the controls through choices(), stores the addresses and inserts the text. The page
 * functions create the controls, so they have to run before the signals are connected.
 */
#include "dialogs/elements/frmframe.h"

#include "dialogs/elements/addresscombo.h"
#include "dialogs/elements/framesetmarkup.h"
#include "dialogs/elements/framesplitter.h"
#include "dialogs/elements/recentaddresses.h"
#include "dialogs/elements/sortedaddresses.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/linkaddress.h"
#include "platform/prompts.h"
#include "shell/mainwindow.h"
#include "widgets/dialogcontrols.h"
#include "widgets/fbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The header line of a frame's section ends this far right of the header's left edge.
constexpr double kHeaderLineEnd = 5535;

// Editable, so a value other than the three offered can be typed; choices() takes the text as it
// stands.
QComboBox *scrollingBox(QWidget *parent, const char *name)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems({QStringLiteral("Auto"), QStringLiteral("Yes"), QStringLiteral("No")});
    box->setCurrentIndex(0);
    return box;
}

QFrame *headerLine(QWidget *parent, const char *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

frmFrame::frmFrame(MainWindow *main)
    : InsertDialog(main, "frmFrame", QStringLiteral("Frame"))
    , m_thickness(px(50))
{
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    SSTab1->addTab(splitPage(), QStringLiteral("Frame Split"));
    SSTab1->addTab(infoPage(), QStringLiteral("Frame info"));
    SSTab1->addTab(noFramesPage(), QStringLiteral("No Frames"));

    Command4 = makeButton("Command4", QStringLiteral("&Build"));
    Command1 = makeButton("Command1", QStringLiteral("&Cancel"));
    for (QPushButton *b : {Command4, Command1})
        b->setFixedSize(px(1215), px(375));
    auto *tabs = new QVBoxLayout;
    tabs->addWidget(SSTab1);
    layOut(tabs, {Command4, Command1});

    // clicked and not toggled: only a user's click resets the split, and the setChecked() inside
    // the handlers does not call them again.
    connect(Option1, &QRadioButton::clicked, this, &frmFrame::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmFrame::Option2_Click);
    connect(Label1, &FrameSplitter::MouseDown, this, &frmFrame::Label1_MouseDown);
    connect(Label1, &FrameSplitter::MouseMove, this, &frmFrame::Label1_MouseMove);
    connect(Label1, &FrameSplitter::MouseUp, this, &frmFrame::Label1_MouseUp);
    connect(Text3, &QLineEdit::textChanged, this, &frmFrame::Text3_Change);
    connect(Text4, &QLineEdit::textChanged, this, &frmFrame::Text4_Change);
    connect(Command2, &FButton::Click, this, &frmFrame::Command2_Click);
    connect(Command3, &FButton::Click, this, &frmFrame::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmFrame::Command4_Click);
    connect(Command1, &QPushButton::clicked, this, &frmFrame::Command1_Click);

    // The name boxes got their texts before the signals were connected, so the headers and their
    // lines are brought up to date by hand once.
    Text3_Change();
    Text4_Change();
    fixClientSize(8280, 4680);
}

QWidget *frmFrame::splitPage()
{
    // Needs no parent here, because addTab() makes the tab widget its owner.
    auto *page = new QWidget;
    Picture1 = named(new QFrame(page), "Picture1");
    Picture1->setFixedSize(px(4800), px(3600));
    Picture1->setFrameShape(QFrame::NoFrame);
    Picture1->setAutoFillBackground(true);
    Picture1->setBackgroundRole(QPalette::Window);

    Label6 = named(new QLabel(QStringLiteral("Page1"), Picture1), "Label6");
    Label7 = named(new QLabel(QStringLiteral("Page2"), Picture1), "Label7");
    for (QLabel *name : {Label6, Label7})
        name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The preview has no layout, so names and bar are placed by hand. These are the starting
    // places for the horizontal split; later placeNames() moves the names.
    Label6->setGeometry(0, px(720), px(4815), Label6->sizeHint().height());
    Label7->setGeometry(0, px(2640), px(4815), Label7->sizeHint().height());
    // Created after the two names and therefore stacked above them, so the bar still gets the
    // mouse where they overlap.
    Label1 = named(new FrameSplitter(Picture1), "Label1");
    // The caption 0 means that no drag is running and 1 that one is; Label1_MouseMove reads it.
    Label1->setText(QStringLiteral("0"));
    Label1->setGeometry(0, px(1800), px(5535), px(45));
    Label1->setCursor(Qt::SizeVerCursor);

    Option1 = named(new QRadioButton(QStringLiteral("Vertical"), page), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Horizontal"), page), "Option2");
    // Checking the button is enough, since the bar, its cursor and the two sizes already stand as
    // a horizontal split needs them.
    Option2->setChecked(true);
    Label2 = named(new QLabel(QStringLiteral("Page1 name:"), page), "Label2");
    Text3 = named(new QLineEdit(QStringLiteral("Page1"), page), "Text3");
    Label3 = named(new QLabel(QStringLiteral("Page2 name:"), page), "Label3");
    Text4 = named(new QLineEdit(QStringLiteral("Page2"), page), "Text4");
    Label4 = named(new QLabel(QStringLiteral("Size:"), page), "Label4");
    Text1 = named(new QLineEdit(QStringLiteral("50"), page), "Text1");
    Label5 = named(new QLabel(QStringLiteral("Size:"), page), "Label5");
    Text2 = named(new QLineEdit(QStringLiteral("50"), page), "Text2");
    Check1 = named(new QCheckBox(QStringLiteral("%"), page), "Check1");
    Check1->setChecked(true);

    auto *grid = new QGridLayout;
    grid->addWidget(Option1, 0, 0, 1, 2);
    grid->addWidget(Option2, 1, 0, 1, 2);
    grid->addWidget(Label2, 2, 0, 1, 2);
    grid->addWidget(Text3, 3, 0, 1, 2);
    grid->addWidget(Label3, 4, 0, 1, 2);
    grid->addWidget(Text4, 5, 0, 1, 2);
    grid->addWidget(Label4, 6, 0);
    grid->addWidget(Text1, 6, 1);
    grid->addWidget(Label5, 7, 0);
    grid->addWidget(Text2, 7, 1);
    grid->addWidget(Check1, 8, 1);
    grid->setRowStretch(9, 1);
    auto *row = new QHBoxLayout(page);
    row->addWidget(Picture1, 0, Qt::AlignTop);
    row->addLayout(grid);
    return page;
}

QWidget *frmFrame::infoPage()
{
    auto *page = new QWidget;
    const QStringList recent = SortedAddresses(RecentAddresses::read(), {});
    auto *column = new QVBoxLayout(page);

    // The members are references to the dialog's own pointers, so assigning through a Section in
    // the loop below fills the dialog's members. names lists the object names in the order of the
    // references, names[3] being the address box, and both tables have to keep that order.
    struct Section
    {
        QLabel *&header; QFrame *&line; QLabel *&urlLabel; QComboBox *&url; FButton *&browse;
        QLabel *&widthLabel; QLineEdit *&width; QLabel *&heightLabel; QLineEdit *&height;
        QLabel *&scrollLabel; QComboBox *&scrolling; QCheckBox *&noResize;
        const char *names[12];
        const char *caption;
    };
    Section sections[] = {
        {Label18, Shape2, Label8, Text5, Command2, Label9, Text6, Label10, Text7, Label12, Combo1, Check2,
         {"Label18", "Shape2", "Label8", "Text5", "Command2", "Label9", "Text6", "Label10", "Text7", "Label12",
          "Combo1", "Check2"},
         "Page1"},
        {Label17, Shape1, Label14, Text10, Command3, Label13, Text9, Label11, Text8, Label15, Combo2, Check3,
         {"Label17", "Shape1", "Label14", "Text10", "Command3", "Label13", "Text9", "Label11", "Text8", "Label15",
          "Combo2", "Check3"},
         "Page2"},
    };
    for (Section &s : sections) {
        s.header = named(new QLabel(QString::fromLatin1(s.caption), page), s.names[0]);
        s.line = headerLine(page, s.names[1]);
        s.urlLabel = named(new QLabel(QStringLiteral("URL:"), page), s.names[2]);
        s.url = MakeAddressCombo(page, s.names[3], recent);
        s.browse = named(new FButton(page), s.names[4]);
        ShowFilePicture(s.browse);
        s.widthLabel = named(new QLabel(QStringLiteral("Margin Width:"), page), s.names[5]);
        s.width = named(new QLineEdit(page), s.names[6]);
        s.heightLabel = named(new QLabel(QStringLiteral("Margin Height:"), page), s.names[7]);
        s.height = named(new QLineEdit(page), s.names[8]);
        s.scrollLabel = named(new QLabel(QStringLiteral("Scrolling:"), page), s.names[9]);
        s.scrolling = scrollingBox(page, s.names[10]);
        s.noResize = named(new QCheckBox(QStringLiteral("No rezise"), page), s.names[11]);

        auto *head = new QHBoxLayout;
        // No gap here: nameChanged() works out the line's length on the footing that it starts
        // right where the header ends.
        head->setSpacing(0);
        head->addWidget(s.header);
        head->addWidget(s.line);
        head->addStretch();
        auto *urlRow = new QHBoxLayout;
        urlRow->addWidget(s.urlLabel);
        urlRow->addWidget(s.url, 1);
        urlRow->addWidget(s.browse);
        auto *grid = new QGridLayout;
        grid->addWidget(s.widthLabel, 0, 0);
        grid->addWidget(s.width, 0, 1);
        grid->addWidget(s.heightLabel, 0, 2);
        grid->addWidget(s.height, 0, 3);
        grid->addWidget(s.scrollLabel, 1, 0);
        grid->addWidget(s.scrolling, 1, 1);
        grid->addWidget(s.noResize, 1, 2, 1, 2);
        column->addLayout(head);
        column->addLayout(urlRow);
        column->addLayout(grid);
    }
    column->addStretch();
    return page;
}

QWidget *frmFrame::noFramesPage()
{
    auto *page = new QWidget;
    Label16 = named(new QLabel(QStringLiteral("Text to be displayed when the browser does not have support for frames"),
                               page),
                    "Label16");
    Text11 = named(new QPlainTextEdit(page), "Text11");
    Text11->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text11->setMinimumSize(px(6015), px(3495) / 2);
    Text11->setPlainText(DefaultNoFramesText());
    Check4 = named(new QCheckBox(QStringLiteral("&Insert  frames only (Not frameset)"), page), "Check4");
    auto *column = new QVBoxLayout(page);
    column->addWidget(Label16);
    column->addWidget(Text11, 1);
    column->addWidget(Check4);
    return page;
}

QSize frmFrame::screenPixels() const
{
    // Falls back to the primary screen, and with no screen at all to a default QSize, whose width
    // and height are -1.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize();
}

// Puts each name in the middle of its frame, working from where the bar stands now, so the bar has
// to be moved first. Side by side, each name spans its frame's width and its centred text does the
// rest. One above the other, the y is the middle of each part: with a height of 240 and the bar at
// 119, the names go to 59 and 179.
void frmFrame::placeNames()
{
    const int w = Picture1->width();
    const int h = Picture1->height();
    if (Option1->isChecked()) {
        const int left = Label1->x();
        Label6->setGeometry(0, h / 2, left, Label6->height());
        Label7->setGeometry(left, h / 2, w - left, Label7->height());
    } else {
        const int top = Label1->y();
        Label6->setGeometry(0, top / 2, w, Label6->height());
        Label7->setGeometry(0, (top + h) / 2, w, Label7->height());
    }
}

void frmFrame::Option1_Click()
{
    // A click has already checked the button; setting it again lets a direct call give the same
    // result, as placeNames() reads it.
    Option1->setChecked(true);
    const int w = Picture1->width();
    // Half the thickness is taken off so that the middle of the bar lies at half the width. A
    // width of 320 and a thickness of 3 give x = 160 - 1 = 159.
    Label1->setGeometry(w / 2 - m_thickness / 2, 0, m_thickness, Picture1->height());
    Label1->setCursor(Qt::SizeHorCursor);
    // The bar is back in the middle, so both sizes return to 50 and whatever was typed or dragged
    // before is dropped.
    Text1->setText(QStringLiteral("50"));
    Text2->setText(QStringLiteral("50"));
    placeNames();
}

void frmFrame::Option2_Click()
{
    Option2->setChecked(true);
    const int h = Picture1->height();
    // Centred as in Option1_Click, but along the height, with the bar as wide as the preview.
    Label1->setGeometry(0, h / 2 - m_thickness / 2, Picture1->width(), m_thickness);
    Label1->setCursor(Qt::SizeVerCursor);
    Text1->setText(QStringLiteral("50"));
    Text2->setText(QStringLiteral("50"));
    placeNames();
}

void frmFrame::Label1_MouseDown()
{
    Label1->setText(QStringLiteral("1"));
}

void frmFrame::Label1_MouseUp()
{
    Label1->setText(QStringLiteral("0"));
}

void frmFrame::Label1_MouseMove(int X, int Y)
{
    // The pointer merely passing over the bar ends here; only a press sets the caption to 1, and
    // the release sets it back.
    if (Label1->text() == QLatin1String("0"))
        return;
    const bool vertical = Option1->isChecked();
    const QSize screenSize = screenPixels();
    // X and Y are relative to the bar and so serve as the delta as they are. As the bar follows
    // the pointer, each delta counts from its latest place, not from where the drag began. A
    // vertical split works with x and widths, a horizontal one with y and heights.
    const SplitterMove m =
        vertical ? DragSplitter(true, Label1->x(), X, Picture1->width(), Check1->isChecked(), screenSize.width())
                 : DragSplitter(false, Label1->y(), Y, Picture1->height(), Check1->isChecked(), screenSize.height());
    // A refused move, such as a vertical one past the 2 % or 98 % bound, leaves the bar and both
    // size boxes as they were.
    if (!m.moved)
        return;
    if (vertical)
        Label1->move(m.position, Label1->y());
    else
        Label1->move(Label1->x(), m.position);
    placeNames();
    Text1->setText(m.size1);
    Text2->setText(m.size2);
}

// Carries a name from its box to the preview, to the section header on the second tab and to the
// line beside that header. An empty box shows the fallback in both places, but choices() still
// takes the empty text as the frame's name.
void frmFrame::nameChanged(QLineEdit *box, QLabel *preview, QLabel *header, QFrame *line, const QString &fallback)
{
    preview->setText(box->text().isEmpty() ? fallback : box->text());
    header->setText(preview->text() + QStringLiteral("  "));
    const int headerWidth = header->sizeHint().width();
    // Header and line together end at the same point whatever the name. If that point is at 369
    // pixels, a header of 69 leaves a line of 300. A header reaching past it gives a line of 0, as
    // a width must not be negative.
    line->setFixedWidth(qMax(0, px(kHeaderLineEnd) - headerWidth));
}

void frmFrame::Text3_Change()
{
    nameChanged(Text3, Label6, Label18, Shape2, QStringLiteral("Page1 "));
}

void frmFrame::Text4_Change()
{
    nameChanged(Text4, Label7, Label17, Shape1, QStringLiteral("Page2 "));
}

void frmFrame::browse(QComboBox *address, QLineEdit *name)
{
    frmDocument *doc = activeDocument();
    // Without a document there is no folder to make the address from.
    if (!doc)
        return;
    FileDialogRequest req;
    req.title = QStringLiteral("Open");
    req.filter = QStringLiteral("All Files (*);;HTML file (*.html *.htm);;ASP file (*.asp);;"
                                "Text file (*.txt *.asc *.me);;SQL files (*.sql);;Java (*.java);;Perl (*.pl);;"
                                "CGI (*.cgi);;SHTML (*.shtml)");
    // Has to be the same text as one of the entries above, here the second, to name the filter
    // that starts out selected.
    req.selectedFilter = QStringLiteral("HTML file (*.html *.htm)");
    const std::optional<QString> file = Prompts::instance().openFile(req);
    // Cancelled or empty: the address box keeps its text and the focus stays where it was.
    if (!file || file->isEmpty())
        return;
    if (doc->isUntitled()) {
        address->setEditText(QStringLiteral("file://") + *file);
    } else {
        const QString folder =
            m_main ? m_main->projectFolder() : QString();
        address->setEditText(RelativeAddress(*file, folder));
    }
    name->setFocus();
}

void frmFrame::Command2_Click()
{
    browse(Text5, Text3);
}

void frmFrame::Command3_Click()
{
    browse(Text10, Text4);
}

FramesetChoices frmFrame::choices() const
{
    FramesetChoices c;
    c.vertical = Option1->isChecked();
    c.size1 = Text1->text();
    c.size2 = Text2->text();
    // Both margins are line edits, so passing them in the wrong order would still compile; width
    // comes before height.
    const auto frame = [](QLineEdit *name, QComboBox *src, QComboBox *scrolling, QLineEdit *width,
                          QLineEdit *height, QCheckBox *noResize) {
        FrameChoices f;
        f.name = name->text();
        f.src = src->currentText();
        f.scrolling = scrolling->currentText();
        f.marginWidth = width->text();
        f.marginHeight = height->text();
        f.noResize = noResize->isChecked();
        return f;
    };
    c.frame1 = frame(Text3, Text5, Combo1, Text6, Text7, Check2);
    // Here Text9 is the width and Text8 the height, against the order of their numbers, just as
    // infoPage() assigns them. In the first frame Text6 is the width and Text7 the height.
    c.frame2 = frame(Text4, Text10, Combo2, Text9, Text8, Check3);
    // toPlainText() ends lines with a bare LF, while the frameset text uses CR LF throughout.
    c.noFrames = InsertText::ToCrLf(Text11->toPlainText());
    c.framesOnly = Check4->isChecked();
    return c;
}

void frmFrame::Command4_Click()
{
    // Read once, so the stored addresses and the inserted markup come from the same state of the
    // controls.
    const FramesetChoices c = choices();
    // Both frames' addresses are remembered; a failed write keeps the old
    // file and the frameset goes in all the same.
    RecentAddresses::rewriteAndTell(SortedAddresses(ComboItems(Text5), {c.frame1.src, c.frame2.src}));
    // With no document open the addresses are still stored and the window closes, but nothing is
    // inserted.
    if (frmDocument *doc = activeDocument())
        InsertAtCaret(doc, BuildFrameset(c));
    close();
}

void frmFrame::Command1_Click()
{
    close();
}
