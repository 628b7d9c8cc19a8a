// The controls of the Options dialog's pages.
#include "options/colorbox.h"
#include "options/editorcolorschemes.h"
#include "options/frmoptions.h"
#include "options/frmwait.h"
#include "platform/units.h"
#include "widgets/fbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Layout sizes here are written in twips, 1440 to the inch, and become whole pixels through this
// helper. At 15 twips a pixel, 240 gives 16. A bare number passed to a Qt size call would be taken
// as pixels instead.
int px(double twips) { return Units::twipsToPixels(twips); }

// Designed sizes of the browser page: the visible frame and the taller panel.
constexpr int kFrameTwips = 3375;
// The panel is 960 twips taller than the frame (4335 - 3375), and that difference is the distance
// the slots scroll. Changing either height changes the range Form_Load works out from the built
// widgets.
constexpr int kPanelTwips = 4335;

// Hands the same pointer back with its own type, so a control can be created, named and stored in
// its member in one expression.
template <typename W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The frame starts without a parent, so nothing owns it yet. Adding it to a stacked widget gives
// it one: buildPages does so for the main pages and buildCompletionPage for the sub-pages. A page
// left out of those loops would stay unowned and could not be shown.
QFrame *page(const char *name)
{
    auto *f = named(new QFrame, name);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

// Wrapping lets the long questions break over several lines instead of forcing the dialog to the
// width of the longest one.
QLabel *text(const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setWordWrap(true);
    return l;
}

// setCheck makes a box tristate only for the stored value 2. The first click then moves it from
// greyed to checked, which checkValue reads as 1, and switches tristate off, so later clicks
// alternate between 1 and 0. Loading does not run the lambda, because clicked is not emitted by
// setCheckState.
QCheckBox *yes(const char *name, QWidget *parent, const QString &caption = QStringLiteral("Yes"))
{
    auto *c = named(new QCheckBox(caption, parent), name);
    // A box stored greyed shows greyed; a click makes it plain again.
    QObject::connect(c, &QCheckBox::clicked, c, [c] { c->setTristate(false); });
    return c;
}

// Radio buttons with the same parent exclude one another, so the parent passed here defines the
// group. Each set of choices has a page of its own; two sets placed directly on one page would
// become a single group and clear each other.
QRadioButton *option(const char *name, const QString &caption, QWidget *parent)
{
    return named(new QRadioButton(caption, parent), name);
}

QLineEdit *box(const char *name, QWidget *parent)
{
    return named(new QLineEdit(parent), name);
}

// The starting font of the samples. For the font sample it is also the fallback: applySettings
// copies the label's font and replaces the family or size only if the stored one is found in its
// list.
QFont courier()
{
    QFont f(QStringLiteral("Courier New"));
    f.setPointSize(10);
    return f;
}

// A small picture for a picture button: its caption drawn on a button face.
QPixmap buttonPicture(const QString &caption)
{
    // The letter is two thirds of the side, in integer arithmetic: a side of 16 pixels gives a
    // letter height of 32 / 3 = 10.
    const int side = Units::twipsToPixels(240);
    QPixmap p(side, side);
    // A new pixmap has undefined contents, so it has to be filled before the caption is drawn.
    p.fill(Qt::lightGray);
    QPainter painter(&p);
    painter.setPen(Qt::black);
    QFont f = painter.font();
    f.setPixelSize(side * 2 / 3);
    painter.setFont(f);
    painter.drawText(p.rect(), Qt::AlignCenter, caption);
    return p;
}

// A page's content from the top: the widgets one under the other.
QVBoxLayout *column(QWidget *page)
{
    // Passing the page to the constructor installs the layout on it at once, so a page can go
    // through here only once. Inside this function the parameter hides the page() helper.
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    return v;
}

} // namespace

// Runs once, from the constructor, and assigns the control members that loading and the handlers
// use without null checks, so it has to finish before Form_Load. The controls get only captions
// and neutral states here; applySettings puts the stored values in afterwards.
void frmOptions::buildPages()
{
    Pages = named(new QStackedWidget(this), "Pages");

    // Start-up.
    Startup = page("Startup");
    {
        auto *v = column(Startup);
        v->addWidget(text(QStringLiteral("When Tarnel starts, i want it to:"), Startup));
        // The position in this group is the stored value: Option1 is 1 and Option6 is 6, and
        // chosenSettings gives 0 when none is checked. Swapping captions would change what an
        // already stored number means.
        Option1 = option("Option1", QStringLiteral("Show the \"Open Dialog\""), Startup);
        Option2 = option("Option2", QStringLiteral("Open the last edited document"), Startup);
        Option3 = option("Option3", QStringLiteral("Start a new HTML document"), Startup);
        Option4 = option("Option4", QStringLiteral("Start a new simple HTML document"), Startup);
        Option5 = option("Option5", QStringLiteral("Start a blank document"), Startup);
        Option6 = option("Option6", QStringLiteral("Do nothing"), Startup);
        for (QRadioButton *b : {Option1, Option2, Option3, Option4, Option5, Option6})
            v->addWidget(b);
        // The stretch takes the spare height, which keeps the controls together at the top of the
        // page.
        v->addStretch();
    }

    Browserlist = buildBrowserPage();

    // Tag case.
    TagC = page("TagC");
    {
        auto *v = column(TagC);
        v->addWidget(text(QStringLiteral("Insert tags in lowercase?"), TagC));
        Check10 = yes("Check10", TagC);
        v->addWidget(Check10);
        v->addSpacing(px(240));
        v->addWidget(text(QStringLiteral("Example:"), TagC));
        // This caption stands only until Timer1 first ticks. From then on each tick rewrites it
        // from the state of Check10, so the check box needs no connection of its own.
        Label47 = named(new QLabel(QStringLiteral("<HTML>"), TagC), "Label47");
        // Without plain text the label would detect markup and treat <HTML> as a tag, showing
        // nothing of it.
        Label47->setTextFormat(Qt::PlainText);
        Label47->setFont(courier());
        v->addWidget(Label47);
        v->addStretch();
    }

    // Colour picker.
    ColorPicker = page("ColorPicker");
    {
        auto *v = column(ColorPicker);
        v->addWidget(text(QStringLiteral("Wich type of colorpicker do you want to use by default?"), ColorPicker));
        // The stored numbers run against the order on screen: Option18 is 1, Option17 is 2 and
        // Option16 is 3. chosenSettings also gives 3 when none of them is checked.
        Option16 = option("Option16", QStringLiteral("Windows Colorpicker"), ColorPicker);
        Option17 = option("Option17", QStringLiteral("Tarnel Colorpicker Dialog"), ColorPicker);
        Option18 = option("Option18", QStringLiteral("Tarnel Dropdown Colorpicker"), ColorPicker);
        for (QRadioButton *b : {Option16, Option17, Option18})
            v->addWidget(b);
        v->addStretch();
    }

    // Resets.
    Reset = page("Reset");
    {
        auto *v = column(Reset);
        v->addWidget(text(QStringLiteral("Reset settings?"), Reset));
        v->addWidget(text(QStringLiteral("You loose all settings permenantly if you click on the \"Reset Settings\" "
                                         "button. Be sure that you take notes of importaint settings."),
                          Reset));
        Command1 = named(new QPushButton(QStringLiteral("Reset Settings"), Reset), "Command1");
        Command2 = named(new QPushButton(QStringLiteral("Reset Filelist"), Reset), "Command2");
        Command3 = named(new QPushButton(QStringLiteral("Reset Recent Doc"), Reset), "Command3");
        connect(Command1, &QPushButton::clicked, this, &frmOptions::Command1_Click);
        connect(Command2, &QPushButton::clicked, this, &frmOptions::Command2_Click);
        connect(Command3, &QPushButton::clicked, this, &frmOptions::Command3_Click);
        for (QPushButton *b : {Command1, Command2, Command3}) {
            // A row with a stretch keeps the button at its natural width; added straight to the
            // column it would be drawn out across the page.
            auto *row = new QHBoxLayout;
            row->addWidget(b);
            row->addStretch();
            v->addLayout(row);
        }
        v->addStretch();
    }

    EditorColor = buildColorPage();

    // Font.
    Fonts = page("Fonts");
    {
        auto *g = new QGridLayout(Fonts);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(text(QStringLiteral("Fonts"), Fonts), 0, 0);
        g->addWidget(text(QStringLiteral("Font Size"), Fonts), 0, 1);
        // Both lists stay empty until applySettings fills them, List1 with the installed families
        // and List2 with the sizes 8 to 20.
        List1 = named(new QListWidget(Fonts), "List1");
        List2 = named(new QListWidget(Fonts), "List2");
        List2->setFixedWidth(px(1200));
        g->addWidget(List1, 1, 0);
        g->addWidget(List2, 1, 1);
        g->addWidget(text(QStringLiteral("Example:"), Fonts), 2, 0);
        Label14 = named(new QLabel(QStringLiteral("<HTML>"), Fonts), "Label14");
        Label14->setTextFormat(Qt::PlainText);
        Label14->setFont(courier());
        // 600 twips are 30 points, which leaves room for the largest listed size, 20, so choosing
        // a bigger font does not need a taller row.
        Label14->setMinimumHeight(px(600));
        g->addWidget(Label14, 3, 0, 1, 2);
        g->setColumnStretch(0, 1);
        g->setRowStretch(1, 1);
        // The selection signal covers the keyboard as well as the mouse. It also comes when the
        // selection becomes empty, which is why List1_Click returns on an empty name.
        connect(List1, &QListWidget::itemSelectionChanged, this, &frmOptions::List1_Click);
        connect(List2, &QListWidget::itemSelectionChanged, this, &frmOptions::List2_Click);
    }

    // Word wrap.
    WordWrap = page("WordWrap");
    {
        auto *v = column(WordWrap);
        v->addWidget(text(QStringLiteral("Do you want to use the WordWrap feature?"), WordWrap));
        Check8 = yes("Check8", WordWrap);
        v->addWidget(Check8);
        v->addStretch();
    }

    // Colouring language and case correction.
    SyntaxLanguage = page("SyntaxLanguage");
    {
        auto *v = column(SyntaxLanguage);
        v->addWidget(text(QStringLiteral("Which syntax language do you want to use?"), SyntaxLanguage));
        // Stored by position as well: Option7 is 1, Option8 is 2, Option9 is 3 and Option10 is 4,
        // with 0 for no choice. applySettings ignores numbers outside 1 to 4.
        Option7 = option("Option7", QStringLiteral("HTML"), SyntaxLanguage);
        Option8 = option("Option8", QStringLiteral("Visual Basic"), SyntaxLanguage);
        Option9 = option("Option9", QStringLiteral("Java"), SyntaxLanguage);
        Option10 = option("Option10", QStringLiteral("Plain Text"), SyntaxLanguage);
        for (QRadioButton *b : {Option7, Option8, Option9, Option10})
            v->addWidget(b);
        v->addSpacing(px(240));
        v->addWidget(text(QStringLiteral("Do you want Tarnel to correct the case to keywords in VisualBasic?"),
                          SyntaxLanguage));
        Check1 = yes("Check1", SyntaxLanguage);
        v->addWidget(Check1);
        v->addStretch();
    }

    CompleteTag = buildCompletionPage();

    // Auto-save.
    AutoSave = page("AutoSave");
    {
        auto *v = column(AutoSave);
        v->addWidget(text(QStringLiteral("Do you want to use the AutoSave function?"), AutoSave));
        Check9 = yes("Check9", AutoSave);
        v->addWidget(Check9);
        v->addStretch();
    }

    // Preview refresh and the local host.
    Refresher = page("Refresher");
    {
        auto *v = column(Refresher);
        v->addWidget(text(QStringLiteral("Do you want Tarnel to refresh your browser automatically, so you don't "
                                         "have to click F5?"),
                          Refresher));
        Check3 = yes("Check3", Refresher);
        v->addWidget(Check3);
        v->addSpacing(px(120));
        v->addWidget(text(QStringLiteral("How often do you want Tarnel to refresh the browser in \"Split View\"?"),
                          Refresher));
        auto *row = new QHBoxLayout;
        row->addWidget(text(QStringLiteral("Every"), Refresher));
        // Milliseconds_LostFocus recognises this box by its pointer and brings Refresher to the
        // front for it, and CompleteTag for the other boxes it checks. Moving the box to another
        // page means changing that choice too.
        Text1 = box("Text1", Refresher);
        Text1->setFixedWidth(px(1000));
        row->addWidget(Text1);
        row->addWidget(text(QStringLiteral("millisecond"), Refresher));
        row->addStretch();
        v->addLayout(row);
        v->addSpacing(px(120));
        v->addWidget(text(QStringLiteral("If you have a local host, then type it in below:"), Refresher));
        Text13 = box("Text13", Refresher);
        v->addWidget(Text13);
        v->addStretch();
    }

    // Closing tags, with the typing demonstration.
    CloseTag = page("CloseTag");
    {
        auto *v = column(CloseTag);
        v->addWidget(text(QStringLiteral("Do you want Tarnel to automaticly insert the closing tag when you press "
                                         "\">\"?"),
                          CloseTag));
        Check4 = yes("Check4", CloseTag);
        v->addWidget(Check4);
        v->addSpacing(px(120));
        v->addWidget(text(QStringLiteral("Which version do you want to use?"), CloseTag));
        // Option11 stands for version 1. On loading, any other stored value selects Option12,
        // which is saved as 2.
        Option11 = option("Option11", QStringLiteral("Tarnel 1.X"), CloseTag);
        Option12 = option("Option12", QStringLiteral("Tarnel 2"), CloseTag);
        v->addWidget(Option11);
        v->addWidget(Option12);
        // The closing tag of version 2 stands one line below the typed text, indented.
        auto *demo = new QWidget(CloseTag);
        demo->setFixedHeight(px(720));
        // The demonstration area has no layout, so these two labels stay exactly where setGeometry
        // puts them. Timer3_Timer also uses the text of Label52 as its state: the next step is
        // worked out from what the label shows now.
        Label52 = named(new QLabel(demo), "Label52");
        Label53 = named(new QLabel(QStringLiteral("</HTML>"), demo), "Label53");
        for (QLabel *l : {Label52, Label53}) {
            l->setTextFormat(Qt::PlainText);
            l->setFont(courier());
        }
        // The typed line covers 0 to 300 twips from the top and the closing tag 300 to 600, inside
        // the area's 720. The tag starts at 1320 against 600, an indent of 720 twips or half an
        // inch.
        Label52->setGeometry(px(600), 0, px(3600), px(300));
        // Below the typed line's box, not into it.
        Label53->setGeometry(px(1320), px(300), px(1800), px(300));
        // Hidden explicitly, so showing the page does not reveal it. Timer3_Timer shows it when
        // the step calls for it, and restartDemonstration hides it again.
        Label53->hide();
        v->addWidget(demo);
        v->addStretch();
        // clicked reports only the person's choice, not the setChecked call made while loading;
        // applySettings therefore restarts the demonstration itself.
        connect(Option11, &QRadioButton::clicked, this, &frmOptions::Option11_Click);
        connect(Option12, &QRadioButton::clicked, this, &frmOptions::Option12_Click);
    }

    // Adding a page hands its ownership to the stack. Pages are brought forward by pointer, never
    // by index, so this order need not match the tree, but a page named in kPageNodes has to be
    // added here to be shown.
    for (QFrame *p : {Startup, Browserlist, TagC, ColorPicker, Reset, EditorColor, Fonts, WordWrap, SyntaxLanguage,
                      CompleteTag, AutoSave, Refresher, CloseTag})
        Pages->addWidget(p);
    // Agrees with the title the constructor sets and with the node buildTree selects last.
    Pages->setCurrentWidget(Startup);
    // The millisecond boxes are checked when the focus leaves them.
    for (QLineEdit *e : {Text1, Text2, Text3})
        e->installEventFilter(this);
}

// Picture3 is a window onto the taller Picture4. The panel is a plain child outside any layout, so
// VScroll1_Change can move it up by the scroll value while the frame clips what sticks out.
QFrame *frmOptions::buildBrowserPage()
{
    QFrame *p = page("Browserlist");
    auto *v = column(p);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    Picture3 = named(new QFrame(p), "Picture3");
    Picture3->setFrameShape(QFrame::NoFrame);
    Picture3->setFixedHeight(px(kFrameTwips));
    Picture4 = named(new QFrame(Picture3), "Picture4");
    // Only the height is fixed here; the width follows Picture3 through eventFilter.
    Picture4->setFixedHeight(px(kPanelTwips));
    VScroll1 = named(new QScrollBar(Qt::Vertical, p), "VScroll1");
    // Has to equal the frame's height, because Form_Load takes the scroll range as the panel's
    // height less the bar's. At 15 twips a pixel that is 289 - 225 = 64 pixels, or 960 twips.
    VScroll1->setFixedHeight(px(kFrameTwips));
    // Nothing can scroll until Form_Load sets the maximum.
    VScroll1->setRange(0, 0);
    // The scroll values are twips.
    VScroll1->setSingleStep(240);
    // A page step of 960 twips covers the whole range, so one click beside the slider reaches the
    // end; the single step of 240 takes four.
    VScroll1->setPageStep(kPanelTwips - kFrameTwips);
    connect(VScroll1, &QScrollBar::valueChanged, this, &frmOptions::VScroll1_Change);
    row->addWidget(Picture3, 1);
    row->addWidget(VScroll1);
    v->addLayout(row);
    // Picture4 has to exist before this, since the filter resizes it whenever Picture3 is resized.
    Picture3->installEventFilter(this);

    // The slots, each with its browse button and three search buttons.
    FButtons.fill(nullptr, 18);
    struct Slot
    {
        const char *path, *name;
        int browse, ie, ns, op;
    };
    // The button numbers do not follow the slots: the second slot has 11 to 13 and the third 8 to
    // 10. Each number from 1 to 16 appears once, and it serves as index in FButtons, as object
    // name and as the argument of SearchOne_Click, so renumbering a row changes what its buttons
    // do.
    const Slot slotRows[4] = {{"Text4", "Text5", 1, 5, 6, 7},
                           {"Text6", "Text7", 2, 11, 12, 13},
                           {"Text8", "Text9", 3, 8, 9, 10},
                           {"Text10", "Text11", 4, 14, 15, 16}};
    // Addresses of the members themselves, so the loop below can store the boxes it creates in
    // them. Paths have the even numbers and names the odd ones.
    QLineEdit **pathBoxes[4] = {&Text4, &Text6, &Text8, &Text10};
    QLineEdit **nameBoxes[4] = {&Text5, &Text7, &Text9, &Text11};
    auto makeButton = [this](QWidget *parent, int n, const QString &picture, const QString &tip) {
        auto *b = new ::FButton(parent);
        b->setObjectName(QStringLiteral("FButton%1").arg(n));
        b->setPicture1(buttonPicture(picture));
        b->setPicture2(buttonPicture(picture));
        b->setToolTip(tip);
        FButtons[n] = b;
        // The number is captured by value because the click comes long after makeButton has
        // returned.
        connect(b, &::FButton::Click, this, [this, n] {
            if (n <= 4)
                Browse_Click(n - 1);
            else if (n <= 16)
                SearchOne_Click(n);
            else
                FButton17_Click();
        });
        return b;
    };
    auto *g = new QGridLayout(Picture4);
    g->setContentsMargins(px(60), px(30), px(60), px(30));
    g->setVerticalSpacing(0);
    // Slot i takes three grid rows: title at 3i, name at 3i + 1, path and buttons at 3i + 2.
    // "Browser 3" has i = 2 and so takes rows 6, 7 and 8.
    for (int i = 0; i < 4; ++i) {
        const Slot &s = slotRows[i];
        auto *title = text(QStringLiteral("Browser %1").arg(i + 1), Picture4);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        g->addWidget(title, i * 3, 0, 1, 2);
        g->addWidget(text(QStringLiteral("Name"), Picture4), i * 3 + 1, 0);
        *nameBoxes[i] = box(s.name, Picture4);
        g->addWidget(*nameBoxes[i], i * 3 + 1, 1);
        g->addWidget(text(QStringLiteral("Path"), Picture4), i * 3 + 2, 0);
        *pathBoxes[i] = box(s.path, Picture4);
        g->addWidget(*pathBoxes[i], i * 3 + 2, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(makeButton(Picture4, s.browse, QStringLiteral("..."), QStringLiteral("Browse")));
        buttons->addWidget(makeButton(Picture4, s.ie, QStringLiteral("I"), QStringLiteral("Search for Internet Explorer")));
        buttons->addWidget(makeButton(Picture4, s.ns, QStringLiteral("N"), QStringLiteral("Search for Netscape")));
        buttons->addWidget(makeButton(Picture4, s.op, QStringLiteral("O"), QStringLiteral("Search for Opera")));
        g->addLayout(buttons, i * 3 + 2, 2);
    }
    // Gives spare width to the name and path boxes, leaving captions and buttons at their own
    // size.
    g->setColumnStretch(1, 1);

    auto *searchRow = new QHBoxLayout;
    // Belongs to the page and not to Picture4, so it stays in view while the slots scroll.
    searchRow->addWidget(makeButton(p, 17, QStringLiteral("S"), QStringLiteral("Search all browsers")));
    Label51 = named(text(QStringLiteral("Search all browsers"), p), "Label51");
    searchRow->addWidget(Label51, 1);
    v->addLayout(searchRow);
    v->addStretch();
    return p;
}

QFrame *frmOptions::buildColorPage()
{
    QFrame *p = page("EditorColor");
    auto *g = new QGridLayout(p);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(text(QStringLiteral("Color Schemes"), p), 0, 0);
    // Shows no scheme at opening; the picked one is kept nowhere.
    Combo1 = named(new QComboBox(p), "Combo1");
    Combo1->setEditable(false);
    Combo1->addItems(EditorColorSchemeNames());
    // Adding items to an empty combo box selects the first one; this takes that selection back.
    Combo1->setCurrentIndex(-1);
    // activated comes only from the person's own choice, and also when the current scheme is
    // picked again, so a scheme can be applied anew after single colours were changed.
    connect(Combo1, &QComboBox::activated, this, &frmOptions::Combo1_Click);
    g->addWidget(Combo1, 0, 1);

    // The row order is the storage order: row i fills Color1 to Color5 and matches colors[i] in
    // the settings, while eventFilter passes i + 1 to ColorLabel_Click. Moving a row moves its
    // colour to another setting.
    const struct
    {
        const char *caption, *box, *label;
    } rows[5] = {{"Background", "Color1", "Label3"},
                 {"Tag Color", "Color2", "Label6"},
                 {"Comment Color", "Color3", "Label9"},
                 {"Table and Java Keywords", "Color4", "Label12"},
                 {"Special Characters", "Color5", "Label15"}};
    ColorBox **boxes[5] = {&Color1, &Color2, &Color3, &Color4, &Color5};
    QLabel **labels[5] = {&Label3, &Label6, &Label9, &Label12, &Label15};
    for (int i = 0; i < 5; ++i) {
        g->addWidget(text(QLatin1String(rows[i].caption), p), i + 1, 0);
        auto *c = named(new ColorBox(p), rows[i].box);
        c->setFixedSize(px(2400), px(330));
        // The label that takes the click lies over the box.
        auto *l = named(new QLabel(QStringLiteral("Click to change color"), c), rows[i].label);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        // With no margins the label fills the whole box, so a click anywhere on the colour counts.
        auto *inner = new QVBoxLayout(c);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(l);
        // A QLabel has no click signal; eventFilter turns the release of the left button over it
        // into ColorLabel_Click.
        l->installEventFilter(this);
        *boxes[i] = c;
        *labels[i] = l;
        g->addWidget(c, i + 1, 1);
    }
    g->setColumnStretch(2, 1);
    // Rows 0 to 5 are in use; the empty row 6 takes the spare height and keeps the others together
    // at the top.
    g->setRowStretch(6, 1);
    return p;
}

QFrame *frmOptions::buildCompletionPage()
{
    QFrame *p = page("CompleteTag");
    auto *v = column(p);
    Combo2 = named(new QComboBox(p), "Combo2");
    Combo2->setEditable(false);
    // Combo2_Click compares these exact texts and applySettings selects "Tag" by name, so they may
    // be reordered but not reworded on their own.
    Combo2->addItems({"Attribute", "Tag", "Value"});
    Combo2->setCurrentIndex(-1);
    // Connected only after the items are in and the selection is cleared. Those calls change the
    // current text, and the handler would then use SubPages before it is created below.
    connect(Combo2, &QComboBox::currentTextChanged, this, &frmOptions::Combo2_Click);
    auto *row = new QHBoxLayout;
    row->addWidget(Combo2);
    row->addStretch();
    v->addLayout(row);

    SubPages = named(new QStackedWidget(p), "SubPages");
    // The returned row has no parent until addLayout takes it over, so each call's result has to
    // be added to a column.
    auto delayRow = [](QWidget *parent, QLineEdit *edit) {
        auto *r = new QHBoxLayout;
        edit->setFixedWidth(px(1000));
        r->addWidget(edit);
        r->addWidget(text(QStringLiteral("Milliseconds"), parent));
        r->addStretch();
        return r;
    };

    Picture5 = page("Picture5");
    {
        auto *c = column(Picture5);
        c->addWidget(text(QStringLiteral("Do you want to activate the autocompletion of tags function?"), Picture5));
        Check5 = yes("Check5", Picture5);
        c->addWidget(Check5);
        c->addWidget(text(QStringLiteral("How long time do you want to wait from the moment you press the \">\" key "
                                         "to the taglist pops up?"),
                          Picture5));
        Text2 = box("Text2", Picture5);
        c->addLayout(delayRow(Picture5, Text2));
        Check7 = yes("Check7", Picture5, QStringLiteral("Please insert the \">\" after the tag is inserted too."));
        c->addWidget(Check7);
        c->addStretch();
    }
    Picture2 = page("Picture2");
    {
        auto *c = column(Picture2);
        c->addWidget(
            text(QStringLiteral("Do you want to activate the autocompletion of attributes function?"), Picture2));
        Check6 = yes("Check6", Picture2);
        c->addWidget(Check6);
        c->addWidget(text(QStringLiteral("How long time do you want to wait from the moment you press the space key "
                                         "to the attribute list pops up?"),
                          Picture2));
        Text3 = box("Text3", Picture2);
        c->addLayout(delayRow(Picture2, Text3));
        c->addStretch();
    }
    Picture6 = page("Picture6");
    {
        auto *c = column(Picture6);
        c->addWidget(text(QStringLiteral("Do you want to activate the autocompletion of values function?"), Picture6));
        Check11 = yes("Check11", Picture6);
        c->addWidget(Check11);
        c->addWidget(text(QStringLiteral("How long time do you want to wait from the moment you press the quote key "
                                         "to the value list pops up?"),
                          Picture6));
        Text12 = box("Text12", Picture6);
        c->addLayout(delayRow(Picture6, Text12));
        c->addStretch();
    }
    // The first widget added becomes the current one, so the tag sub-page is in front even before
    // loading selects "Tag" in Combo2.
    for (QFrame *sub : {Picture5, Picture2, Picture6})
        SubPages->addWidget(sub);
    v->addWidget(SubPages, 1);
    return p;
}
