/*
 * Leads the person through three stacked pages and, on Finish, puts a page skeleton built from the
 * answers into a new document. Colours are kept twice: as text in the boxes, which answers() reads
 * for the page, and as numbers in m_preview, which feed the sample, the colour picker and saved
 * schemes. Picking a scheme, picking one colour and saving a scheme all end in Combo1_Click. The
 * pages must be built before the signals are connected and the first scheme is selected, because
 * both steps use the pages' controls.
 */
#include "web/frmwizard.h"

#include "dialogs/page/pagecolorschemes.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/textutils.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "shell/mainwindow.h"
#include "web/colorschemefile.h"
#include "web/wizardframe.h"
#include "widgets/fbutton.h"
#include "widgets/pagecolourpreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Must match its entry in kDesignedSchemes letter for letter: selectScheme looks it up by exact,
// case-sensitive match, and a miss gives index -1, which clears the selection.
const char kCustom[] = "Costum";
const char kNext[] = "&Next";
// More than a caption: Command1_Click compares the button's text with this to decide between
// stepping on and finishing.
const char kFinish[] = "&Finish";

// The scheme list as designed: the built-in names and "Costum", in this order.
const char *const kDesignedSchemes[] = {"80's", "Costum", "Forest", "Rusty", "Tarnel",
                                        "Slate", "Standard", "Storm", "Wheat", "Windows"};

// One clock shared by all wizards and made on first use; a clock set once stays until setClock is
// called again.
std::function<QDate()> &todayClock()
{
    static std::function<QDate()> today = [] { return QDate::currentDate(); };
    return today;
}

// For colours from the picker and the scheme file. Built-in schemes bring their own box text and
// do not pass through here.
QString boxText(quint32 value)
{
    return QLatin1Char('#') + ColorToHtml(value);
}

} // namespace

void frmWizard::setClock(std::function<QDate()> today)
{
    // An empty function puts the system date back, so Finish never calls an empty std::function,
    // which would throw.
    todayClock() = today ? std::move(today) : [] { return QDate::currentDate(); };
}

frmWizard::frmWizard(MainWindow *main)
    : InsertDialog(main, "frmWizard", QStringLiteral("New Document Wizard"))
{
    // A wizard beside the editor: the person may go on working in documents.
    setModal(false);

    auto *header = new QWidget(this);
    Label18 = named(new QLabel(QStringLiteral("Page Title"), header), "Label18");
    Label19 = named(new QLabel(QStringLiteral("Enter a title for the new page"), header), "Label19");
    Image1 = named(new QLabel(header), "Image1");
    WizardFrame::layOutHeader(header, Label18, Label19, Image1, QStringLiteral("PageWizard"));

    Pages = named(new QStackedWidget(this), "Pages");
    // A braced list is evaluated left to right, so the pages are built in the order shown. Each
    // takes P's size before it is appended as its index (0, 1, 2), which is also its place in the
    // stack.
    for (QWidget *page : {buildTitlePage(), buildColourPage(), buildAdvancedPage()}) {
        page->setObjectName(QStringLiteral("P"));
        page->setProperty("index", int(P.size()));
        P << page;
        Pages->addWidget(page);
    }

    auto *foot = new QWidget(this);
    Command3 = makeButton("Command3", QStringLiteral("&Back"));
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    Command1 = makeButton("Command1", QLatin1String(kNext));
    WizardFrame::layOutButtons(foot, {Command3, Command2, Command1});
    WizardFrame::layOut(this, header, Pages, foot);

    connect(Command1, &QPushButton::clicked, this, &frmWizard::Command1_Click);
    // Cancel goes straight to close, so no document is made and the answers are dropped.
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, &frmWizard::Command3_Click);
    connect(Check1, &QCheckBox::clicked, this, &frmWizard::Check1_Click);
    // activated reports only the person's own choice, not setCurrentIndex; code that changes the
    // scheme has to call Combo1_Click itself.
    connect(Combo1, &QComboBox::activated, this, &frmWizard::Combo1_Click);
    connect(FButton1, &FButton::Click, this, &frmWizard::FButton1_Click);
    for (int slot = 0; slot < PageColorSchemes::SlotCount; ++slot)
        connect(colourButtons[slot], &FButton::Click, this, [this, slot] { colourButton_Click(slot); });

    // The load: Standard's colours, then the saved schemes after the designed ones.
    selectScheme(QStringLiteral("Standard"));
    m_page = 0;
    Combo1->addItems(ColorSchemeFile::readDescriptions());
    Pages->setCurrentIndex(0);
    // Back is off on the first page, which is what keeps Command3_Click from taking m_page below
    // 0.
    Command3->setEnabled(false);
    fixClientSize(7200, 5400);
}

QWidget *frmWizard::buildTitlePage()
{
    auto *page = new QWidget(this);
    auto *grid = new QVBoxLayout(page);
    Label3 = named(new QLabel(QStringLiteral("Page Title"), page), "Label3");
    Text1 = named(new QLineEdit(page), "Text1");
    grid->addWidget(Label3);
    grid->addWidget(Text1);
    grid->addStretch();
    return page;
}

QWidget *frmWizard::buildColourPage()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    Label1 = named(new QLabel(QStringLiteral("Use Following Color Scheme"), page), "Label1");
    Combo1 = named(new QComboBox(page), "Combo1");
    for (const char *name : kDesignedSchemes)
        Combo1->addItem(QLatin1String(name));
    FButton1 = WizardFrame::pictureButton(page, "FButton1", QStringLiteral("SaveScheme"));
    FButton1->setToolTip(QStringLiteral("Save these colours as a scheme"));
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(Combo1, 1, 0, 1, 2);
    grid->addWidget(FButton1, 1, 2);

    // Both lists and m_preview hold five entries, so SlotCount must not grow past five without
    // extending them. The slot order must also agree with the schemes' colours and the sample's
    // elements.
    const char *const labels[] = {"Label5", "Label2", "Label7", "Label8", "Label9"};
    const char *const captions[] = {"Background", "Text", "Link", "Visited Link", "Active Link"};
    for (int slot = 0; slot < PageColorSchemes::SlotCount; ++slot) {
        auto *label = named(new QLabel(QLatin1String(captions[slot]), page), labels[slot]);
        // Slot 0 gives Text2 and Command4, slot 4 gives Text6 and Command8. Grid rows start at
        // slot + 2 because the caption and the scheme list take rows 0 and 1.
        auto *box = named(new QLineEdit(page), ("Text" + QByteArray::number(slot + 2)).constData());
        auto *button = WizardFrame::pictureButton(page, ("Command" + QByteArray::number(slot + 4)).constData(),
                                     QStringLiteral("Colour"));
        colourLabels << label;
        colourBoxes << box;
        colourButtons << button;
        grid->addWidget(label, slot + 2, 0);
        grid->addWidget(box, slot + 2, 1);
        grid->addWidget(button, slot + 2, 2);
    }

    // The sample's widgets are kept as members so that setPreview can put the same group together
    // again later.
    const PageColourPreview sample = PageColourPreview::make(page);
    Picture4 = sample.panel;
    Label10 = sample.text;
    Label11 = sample.link;
    Label12 = sample.visited;
    Label13 = sample.active;
    // With five slots the sample spans rows 0 to 6 of column 3; the check box then takes row 7 and
    // the stretch row 8.
    grid->addWidget(Picture4, 0, 3, PageColorSchemes::SlotCount + 2, 1);

    Check3 = named(new QCheckBox(QStringLiteral("I don't want to insert colors"), page), "Check3");
    grid->addWidget(Check3, PageColorSchemes::SlotCount + 2, 0, 1, 4);
    grid->setRowStretch(PageColorSchemes::SlotCount + 3, 1);
    return page;
}

QWidget *frmWizard::buildAdvancedPage()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    Label4 = named(new QLabel(QStringLiteral("Author"), page), "Label4");
    Text7 = named(new QLineEdit(page), "Text7");
    Label6 = named(new QLabel(QStringLiteral("Description"), page), "Label6");
    Text8 = named(new QLineEdit(page), "Text8");
    Label14 = named(new QLabel(QStringLiteral("Keywords"), page), "Label14");
    Text9 = named(new QLineEdit(page), "Text9");
    Check1 = named(new QCheckBox(QStringLiteral("Auto Redirect Page"), page), "Check1");
    Label16 = named(new QLabel(QStringLiteral("Refresh after"), page), "Label16");
    Text10 = named(new QLineEdit(QStringLiteral("5"), page), "Text10");
    Label17 = named(new QLabel(QStringLiteral("seconds to the following URL:"), page), "Label17");
    Text11 = named(new QLineEdit(QStringLiteral("http://"), page), "Text11");
    // Matches Check1, which starts unchecked; from then on Check1_Click keeps the two boxes in
    // step with it.
    Text10->setEnabled(false);
    Text11->setEnabled(false);
    Text10->setFixedWidth(px(600));
    grid->addWidget(Label4, 0, 0);
    grid->addWidget(Text7, 0, 1, 1, 3);
    grid->addWidget(Label6, 1, 0);
    grid->addWidget(Text8, 1, 1, 1, 3);
    grid->addWidget(Label14, 2, 0);
    grid->addWidget(Text9, 2, 1, 1, 3);
    grid->addWidget(Check1, 3, 0, 1, 4);
    grid->addWidget(Label16, 4, 0);
    grid->addWidget(Text10, 4, 1);
    grid->addWidget(Label17, 4, 2, 1, 2);
    grid->addWidget(Text11, 5, 0, 1, 4);
    grid->setRowStretch(6, 1);
    return page;
}

// Takes everything as typed, without trimming or checking. Colours are filled in even when
// noColours is set, and seconds and address even when redirect is off, so the reader of the
// answers has to heed those flags.
PageAnswers frmWizard::answers() const
{
    PageAnswers a;
    a.title = Text1->text();
    for (int slot = 0; slot < PageColorSchemes::SlotCount; ++slot)
        a.colours[size_t(slot)] = colourBoxes[slot]->text();
    a.noColours = Check3->isChecked();
    a.author = Text7->text();
    a.description = Text8->text();
    a.keywords = Text9->text();
    a.redirect = Check1->isChecked();
    a.seconds = Text10->text();
    a.address = Text11->text();
    return a;
}

void frmWizard::showHeadings()
{
    switch (m_page) {
    case 0:
        Label18->setText(QStringLiteral("Page Title"));
        Label19->setText(QStringLiteral("Enter a title for the new page"));
        break;
    case 1:
        Label18->setText(QStringLiteral("Select Colors"));
        Label19->setText(QStringLiteral("Select wich colors the page will have"));
        break;
    default:
        Label18->setText(QStringLiteral("Advanced option"));
        Label19->setText(QStringLiteral("Enter your name and the page's description"));
        break;
    }
}

void frmWizard::Command1_Click()
{
    if (Command1->text() == QLatin1String(kFinish)) {
        Finish();
        return;
    }
    ++m_page;
    Pages->setCurrentIndex(m_page);
    // With three pages, Next on page 1 makes m_page 2, the last index, so the button turns into
    // Finish and the next click cannot step past the end.
    if (m_page == int(P.size()) - 1)
        Command1->setText(QLatin1String(kFinish));
    Command3->setEnabled(true);
    showHeadings();
}

void frmWizard::Command3_Click()
{
    --m_page;
    if (m_page == 0)
        Command3->setEnabled(false);
    // A step back never lands on the last page, so the caption can return to Next without a test.
    Command1->setText(QLatin1String(kNext));
    Pages->setCurrentIndex(m_page);
    showHeadings();
}

// Only enables or disables the boxes; their text survives switching the redirect off and on again.
void frmWizard::Check1_Click()
{
    const bool on = Check1->isChecked();
    Text10->setEnabled(on);
    Text11->setEnabled(on);
}

// Keeps the number as well as painting the sample, since the picker opens with m_preview and a
// saved scheme is written from it. The box text is left to the caller.
void frmWizard::setPreview(int slot, quint32 value)
{
    m_preview[size_t(slot)] = value;
    const QColor colour = Units::colorFromValue(value);
    PageColourPreview{Picture4, Label10, Label11, Label12, Label13}.set(slot, colour);
}

void frmWizard::selectScheme(const QString &name)
{
    Combo1->setCurrentIndex(Combo1->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Needed because setCurrentIndex does not emit activated; without it the list would show the
    // scheme while boxes and sample kept the old colours.
    Combo1_Click();
}

void frmWizard::Combo1_Click()
{
    const QString name = Combo1->currentText();
    // Built-in schemes are looked up first, so a saved scheme with the same name never reaches the
    // file lookup.
    if (const PageColorSchemes::Scheme *scheme = PageColorSchemes::find(name)) {
        for (int slot = 0; slot < PageColorSchemes::SlotCount; ++slot) {
            // A scheme holds separate values for the box and the sample, so the text written to
            // the page need not be the colour text the sample is painted from.
            colourBoxes[slot]->setText(scheme->colours[size_t(slot)]);
            setPreview(slot, HtmlToColor(scheme->preview[size_t(slot)]));
        }
        return;
    }
    // "Costum" stands for colours picked one by one and carries none.
    if (name == QLatin1String(kCustom))
        return;
    const ColorSchemeFile::FoundColours found = ColorSchemeFile::lookupInFile(name);
    for (int slot = 0; slot < PageColorSchemes::SlotCount; ++slot) {
        // A slot the file gives no colour for keeps its present box text and sample colour.
        if (!found[size_t(slot)])
            continue;
        setPreview(slot, *found[size_t(slot)]);
        colourBoxes[slot]->setText(boxText(*found[size_t(slot)]));
    }
}

void frmWizard::colourButton_Click(int slot)
{
    const std::optional<QColor> picked =
        Prompts::instance().color(Units::colorFromValue(m_preview[size_t(slot)]));
    // A cancelled picker changes nothing, not even the selected scheme.
    if (!picked)
        return;
    const quint32 value = Units::valueFromColor(*picked);
    colourBoxes[slot]->setText(boxText(value));
    setPreview(slot, value);
    // Safe to do after the boxes are set: for this name Combo1_Click returns before touching any
    // colour, so the one just picked stays.
    selectScheme(QLatin1String(kCustom));
}

void frmWizard::FButton1_Click()
{
    const std::optional<QString> answer = Prompts::instance().input(QStringLiteral("Type a short description"),
                                                                   AppTitle(), QString());
    if (!answer || answer->isEmpty())
        return;
    QString cause;
    // The file is written before the list changes, so a failed save leaves no entry that has no
    // colours behind it.
    if (!ColorSchemeFile::append(*answer, m_preview, &cause)) {
        MsgBox(ColorSchemeFile::saveFailureText(cause), MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
        return;
    }
    Combo1->insertItem(0, *answer);
    // Inserting above the current entry only shifts its index, so the new scheme has to be
    // selected explicitly.
    Combo1->setCurrentIndex(0);
    Combo1_Click();
    MsgBox(QStringLiteral("Your scheme is now saved! You can access it just the same way that you access your old "
                          "schemes."),
           MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
}

void frmWizard::Finish()
{
    // The list is noted before LoadNewDoc so that the new document can be found by comparison; if
    // several have appeared, the last in the list is taken.
    const QList<frmDocument *> before = m_main->documents();
    m_main->LoadNewDoc();
    // The document just made, even if another one is active by now.
    frmDocument *doc = nullptr;
    for (frmDocument *d : m_main->documents())
        if (!before.contains(d))
            doc = d;
    if (!doc)
        doc = m_main->ActiveForm();
    if (doc)
        doc->rtfText->setText(BuildPageSkeleton(answers(), todayClock()()));
    // Comes last because closing deletes the wizard, and answers() still needs its controls. It
    // closes even when there was no document to fill.
    close();
}
