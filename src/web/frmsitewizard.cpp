/*
 * Leads the person through three steps, folder, page list and style sheet, then writes the site
 * and offers to open its first page. The widgets hold the answers: the folder field, the list of
 * chosen pages and the check box are read again when the site is written. One button serves as
 * Next, Finish and Exit, and its caption decides what a click does. Writing runs in this window's
 * own call while events are still handled, so a flag keeps the window from closing until it
 * returns.
 */
#include "web/frmsitewizard.h"

#include "document/frmdocument.h"
#include "platform/chosenname.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "shell/mainwindow.h"
#include "web/wizardframe.h"
#include "widgets/fbutton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Command1_Click compares the button's text with these captions, so they are state as well as
// labels. Set the button's text only from these constants, ampersand included, or a click will
// fall through to the Next branch.
const char kNext[] = "&Next";
const char kFinish[] = "&Finish";
const char kExit[] = "&Exit";

QLabel *wrapped(QLabel *label)
{
    label->setWordWrap(true);
    return label;
}

} // namespace

frmSiteWizard::frmSiteWizard(MainWindow *main)
    : InsertDialog(main, "frmSiteWizard", QStringLiteral("Site wizard"))
{
    // A wizard beside the editor: the person may go on working in documents.
    setModal(false);

    Frame1 = named(new QFrame(this), "Frame1");
    Label1 = named(new QLabel(QStringLiteral("Choose Folder"), Frame1), "Label1");
    Label2 = named(new QLabel(QStringLiteral("Please choose the folder where you want your new site to be placed"),
                              Frame1),
                   "Label2");
    Image1 = named(new QLabel(Frame1), "Image1");
    WizardFrame::layOutHeader(Frame1, Label1, Label2, Image1, QStringLiteral("SiteWizard"));

    Pages = named(new QStackedWidget(this), "Pages");
    // A braced list is evaluated from left to right, so the folder page gets index 0, the page
    // list 1 and the style page 2. Picture1 and Pages must keep this same order, since m_page
    // counts through Picture1.
    for (QWidget *page : {buildFolderPage(), buildListPage(), buildStylePage()}) {
        page->setObjectName(QStringLiteral("Picture1"));
        page->setProperty("index", int(Picture1.size()));
        Picture1 << page;
        Pages->addWidget(page);
    }
    Picture2 = buildStatusPanel();
    // The status panel joins the stack but not Picture1. The last step is therefore still index 2,
    // and Next and Back cannot land on the panel; Finish shows it directly.
    Pages->addWidget(Picture2);

    Frame2 = named(new QFrame(this), "Frame2");
    Command4 = makeButton("Command4", QStringLiteral("&Cancel"));
    Command2 = makeButton("Command2", QStringLiteral("&Back"));
    Command1 = makeButton("Command1", QLatin1String(kNext));
    WizardFrame::layOutButtons(Frame2, {Command4, Command2, Command1});
    WizardFrame::layOut(this, Frame1, Pages, Frame2);

    // These connections need the page builders to have run, because Command3, FButton1, List2 and
    // the four list buttons are created there.
    connect(Command1, &QPushButton::clicked, this, &frmSiteWizard::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSiteWizard::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &QWidget::close);
    connect(Command3, &QPushButton::clicked, this, &frmSiteWizard::Command3_Click);
    connect(FButton1, &FButton::Click, this, &frmSiteWizard::FButton1_Click);
    connect(List2, &QListWidget::itemClicked, this, &frmSiteWizard::List2_Click);
    connect(Command5, &QPushButton::clicked, this, &frmSiteWizard::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmSiteWizard::Command6_Click);
    connect(Command8, &QPushButton::clicked, this, &frmSiteWizard::Command8_Click);
    connect(Command7, &QPushButton::clicked, this, &frmSiteWizard::Command7_Click);

    m_page = 0;
    Pages->setCurrentIndex(0);
    Command2->setEnabled(false);
    fixClientSize(7800, 5700);
}

QWidget *frmSiteWizard::buildFolderPage()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    Label3 = wrapped(named(new QLabel(QStringLiteral(
        "Welcome to this site wizard! The first step is to create a new folder (or use a old one). Remember that "
        "existings files may be overwritten without warning. This folder will be used to place all the HTML, "
        "graphics and CSS files. It is smart to choose a name that mean something, (E.g. Vacation), and not a "
        "nonesense name (E.g. New Folder)."), page), "Label3"));
    Label4 = named(new QLabel(QStringLiteral("Full folder path (E.g \"C:\\Vacation\")"), page), "Label4");
    txtFolder = named(new QLineEdit(page), "txtFolder");
    Command3 = makeButton("Command3", QStringLiteral("New Folder"));
    // The button belongs on the page, so that the stack shows and hides it together with the other
    // controls of that step.
    Command3->setParent(page);
    FButton1 = WizardFrame::pictureButton(page, "FButton1", QStringLiteral("Browse"));
    FButton1->setToolTip(QStringLiteral("Browse for a folder"));
    auto *line = new QHBoxLayout;
    line->addWidget(txtFolder, 1);
    line->addWidget(FButton1);
    column->addWidget(Label3);
    column->addWidget(Label4);
    column->addLayout(line);
    column->addWidget(Command3, 0, Qt::AlignLeft);
    column->addStretch();
    return page;
}

QWidget *frmSiteWizard::buildListPage()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);
    Label6 = wrapped(named(new QLabel(QStringLiteral(
        "In this step you can select wich files you want to include on your site. Use the \"<\" and \">\" buttons to "
        "add/remove pages. Remember that these pages are the top level pages. If you want to add low level pages "
        "(E.g. Support\\Tarnel) it is smarter to do this later."), page), "Label6"));
    List1 = named(new QListWidget(page), "List1");
    List1->addItems(SiteDefaultPages());
    List2 = named(new QListWidget(page), "List2");
    List2->addItems(SiteCandidateNames());
    Text1 = named(new QLineEdit(page), "Text1");
    // The arrows point the way a page travels: the chosen pages stand to the left of the
    // candidates, so "<" adds the name in Text1 and ">" takes the selected page out.
    Command5 = makeButton("Command5", QStringLiteral("<"));
    Command6 = makeButton("Command6", QStringLiteral(">"));
    Command8 = makeButton("Command8", QString());
    Command7 = makeButton("Command7", QString());
    Command8->setIcon(WizardFrame::picture(QStringLiteral("Up")));
    Command7->setIcon(WizardFrame::picture(QStringLiteral("Down")));
    Command8->setToolTip(QStringLiteral("Move up"));
    Command7->setToolTip(QStringLiteral("Move down"));
    for (QPushButton *b : {Command5, Command6, Command8, Command7}) {
        b->setParent(page);
        b->setFixedSize(px(375), px(375));
    }
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(Command8);
    moves->addWidget(Command7);
    moves->addStretch();
    auto *between = new QVBoxLayout;
    between->addStretch();
    between->addWidget(Command5);
    between->addWidget(Command6);
    between->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(List2, 1);
    right->addWidget(Text1);
    grid->addWidget(Label6, 0, 0, 1, 4);
    grid->addLayout(moves, 1, 0);
    grid->addWidget(List1, 1, 1);
    grid->addLayout(between, 1, 2);
    grid->addLayout(right, 1, 3);
    return page;
}

QWidget *frmSiteWizard::buildStylePage()
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    Label5 = wrapped(named(new QLabel(QStringLiteral(
        "Cascade Style Sheets, or just Style Sheets are a popular way to make it easier for webmasters to make many "
        "pages with similar design. Do you want to use stylesheets in this site?"), page), "Label5"));
    Check1 = named(new QCheckBox(QStringLiteral("Yes, I do"), page), "Check1");
    Check1->setChecked(true);
    FButton2 = WizardFrame::pictureButton(page, "FButton2", QStringLiteral("StyleSheet"));
    auto *line = new QHBoxLayout;
    line->addWidget(FButton2);
    line->addWidget(Label5, 1);
    column->addLayout(line);
    column->addWidget(Check1);
    column->addStretch();
    return page;
}

QWidget *frmSiteWizard::buildStatusPanel()
{
    auto *panel = named(new QWidget(this), "Picture2");
    auto *column = new QVBoxLayout(panel);
    Label7 = named(new QLabel(QStringLiteral("Status"), panel), "Label7");
    List3 = named(new QListWidget(panel), "List3");
    FButton3 = WizardFrame::pictureButton(panel, "FButton3", QStringLiteral("Status"));
    auto *line = new QHBoxLayout;
    line->addWidget(FButton3);
    line->addWidget(Label7, 1);
    Label8 = wrapped(named(new QLabel(panel), "Label8"));
    // Stays hidden unless the person tries to close the window during writing. Finish later reads
    // this hidden state to learn whether that happened.
    Label8->hide();
    column->addLayout(line);
    column->addWidget(List3, 1);
    column->addWidget(Label8);
    return panel;
}

// Takes a snapshot of List1, which is the only store of the chosen pages. The list buttons change
// such a snapshot and give it back through setChosen. The selected row is -1 when the list has no
// current item.
ChosenPages frmSiteWizard::chosen() const
{
    ChosenPages pages;
    for (int i = 0; i < List1->count(); ++i)
        pages.names << List1->item(i)->text();
    pages.selected = List1->currentRow();
    return pages;
}

// Rebuilds the whole list from the snapshot. The clear drops the current row, so it has to be set
// again after the names are in; a negative row means that nothing is to be selected.
void frmSiteWizard::setChosen(const ChosenPages &pages)
{
    List1->clear();
    List1->addItems(pages.names);
    List1->setCurrentRow(pages.selected);
    if (pages.selected < 0)
        List1->clearSelection();
}

// The newest line goes on top, so it is in view without scrolling.
void frmSiteWizard::status(const QString &line)
{
    List3->insertItem(0, line);
}

void frmSiteWizard::Command1_Click()
{
    const QString caption = Command1->text();
    if (caption == QLatin1String(kFinish)) {
        Finish();
        return;
    }
    if (caption == QLatin1String(kExit)) {
        Exit();
        return;
    }
    // The folder is settled before the pages that build on it, so Finish
    // never finds it missing after the person has chosen every page.
    if (m_page == 0 && !folderReady())
        return;
    // From page 1 the step becomes 2, which equals the size of Picture1 less one, so the caption
    // turns to Finish. From page 0 it becomes 1 and the caption stays Next.
    ++m_page;
    Pages->setCurrentWidget(Picture1.value(m_page));
    if (m_page == int(Picture1.size()) - 1)
        Command1->setText(QLatin1String(kFinish));
    Command2->setEnabled(true);
}

// Returns true only for a folder that exists, either already or because the person agreed to
// create it here. Every other case leaves the switch by a break, puts the cursor back in the
// folder field and keeps the wizard on its first page.
bool frmSiteWizard::folderReady()
{
    const QString folder = txtFolder->text();
    switch (CheckSiteFolder(folder)) {
    case SiteFolder::Ready:
        return true;
    case SiteFolder::Empty:
        MsgBox(QStringLiteral("Please choose the folder where you want your new site to be placed"),
               MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
        break;
    case SiteFolder::NotAFolder:
        MsgBox(QStringLiteral("'%1' is a file, not a folder. Please choose the folder where you want your new "
                              "site to be placed")
                   .arg(folder),
               MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
        break;
    case SiteFolder::Missing:
        if (MsgBox(QStringLiteral("The folder '%1' does not exist. Do you want to create it?").arg(folder),
                   MsgButtons::YesNo, MsgIcon::Question, AppTitle())
            != MsgResult::Yes)
            break;
        // The folder is checked again after it is made, so the answer rests on what is on the disk
        // and not only on the result of the call.
        if (makeFolder(folder, true) && CheckSiteFolder(folder) == SiteFolder::Ready)
            return true;
        break;
    }
    txtFolder->setFocus();
    return false;
}

// The caption goes back to Next from Finish and from Exit alike, so the site must be finished
// again before Exit returns. Finish leaves m_page at 2, so Back from the status panel leads to
// page 1, the page list.
void frmSiteWizard::Command2_Click()
{
    if (m_page <= 0)
        return;
    --m_page;
    Pages->setCurrentWidget(Picture1.value(m_page));
    if (m_page == 0)
        Command2->setEnabled(false);
    Command1->setText(QLatin1String(kNext));
}

// A cancelled prompt and an empty name both arrive as an empty string and end in the message. The
// path is worked out before that test because the message shows it. The folder field changes only
// once the folder has been made.
void frmSiteWizard::Command3_Click()
{
    const QString name =
        Prompts::instance().input(QStringLiteral("Type the folder name"), AppTitle(), QStringLiteral("Vacation"))
            .value_or(QString());
    const QString path = NewFolderPath(txtFolder->text(), name);
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("Can't create folder '%1'").arg(path), MsgButtons::OkOnly, MsgIcon::Critical,
               AppTitle());
        return;
    }
    if (!makeFolder(path, false))
        return;
    txtFolder->setText(path);
}

bool frmSiteWizard::makeFolder(const QString &path, bool withParents)
{
    // A folder the person names is made as a file they name would be: a
    // link at the name, or another user's link on the way, is asked about
    // first, and a No makes nothing. Each folder is made in the one judged,
    // never through a link put on the way since.
    const WrittenThing thing = withParents
        ? WrittenThing::by(QStringLiteral("the site's folder"), QStringLiteral("the Site wizard"),
                           QStringLiteral("choose another folder"))
        : WrittenThing::by(QStringLiteral("the new folder"), QStringLiteral("New Folder"),
                           QStringLiteral("type another name"));
    QString error;
    const bool made = ChosenName::at(path, thing).makeFolder(withParents, &error);
    // A failure without an error text is passed back with no message box; one with a text is
    // reported here. Callers therefore need no message of their own.
    if (!made && error.isEmpty())
        return false;
    if (!made) {
        MsgBox(QStringLiteral("Can't create folder '%1'").arg(path), MsgButtons::OkOnly, MsgIcon::Critical,
               AppTitle());
        return false;
    }
    return true;
}

void frmSiteWizard::FButton1_Click()
{
    const std::optional<QString> folder = Prompts::instance().folder(QStringLiteral("Select folder:"));
    // Cancelling the dialog keeps the path already typed.
    if (folder && !folder->isEmpty())
        txtFolder->setText(*folder);
}

// Only fills the text field. The page is added from that field, so a name outside the candidates
// can be typed there instead.
void frmSiteWizard::List2_Click()
{
    if (QListWidgetItem *item = List2->currentItem())
        Text1->setText(item->text());
}

void frmSiteWizard::Command5_Click()
{
    ChosenPages pages = chosen();
    pages.add(Text1->text());
    setChosen(pages);
}

void frmSiteWizard::Command6_Click()
{
    if (List2->currentRow() < 0 && List2->count() > 0) {
        List2->setCurrentRow(0);
        // setCurrentRow does not raise itemClicked, so the handler is called by hand to bring
        // Text1 in line with the new row.
        List2_Click();
    }
    // The page removed is the one selected in List1; the row in List2 plays no part in it.
    ChosenPages pages = chosen();
    pages.remove();
    setChosen(pages);
}

void frmSiteWizard::Command8_Click()
{
    ChosenPages pages = chosen();
    pages.moveUp();
    setChosen(pages);
}

void frmSiteWizard::Command7_Click()
{
    ChosenPages pages = chosen();
    pages.moveDown();
    setChosen(pages);
}

void frmSiteWizard::closeEvent(QCloseEvent *event)
{
    // Finish lets events through while it writes; the window must outlive it.
    // The person is told why it stays, beside the status it is writing.
    if (m_writing) {
        event->ignore();
        Label8->setText(QStringLiteral("The site is being written: the wizard cannot close until it is done."));
        Label8->show();
        return;
    }
    InsertDialog::closeEvent(event);
}

// Writes the site from the current answers and reports in the status list. On success the button
// becomes Exit. On failure the error goes on top of the list and the caption stays Finish, so
// another click tries again.
void frmSiteWizard::Finish()
{
    // The site is being written from here on: Finish lets window events
    // through, the first time at once below, and a click on the close box
    // among them must not delete the window under the loop still using it.
    m_writing = true;
    // Clears a note left by an earlier run, so the test after writing speaks of this run alone.
    Label8->hide();
    Pages->setCurrentWidget(Picture2);
    QCoreApplication::processEvents();
    // From here on, clicks that arrive while events are pumped cannot start a second Finish or
    // change the page.
    for (QPushButton *b : {Command1, Command2, Command4})
        b->setEnabled(false);
    SiteWriteSteps steps;
    // Both callbacks run inside WriteSite. The first uses this window, which stays alive because
    // closeEvent refuses while m_writing is set; the second lets new status lines be painted.
    steps.status = [this](const QString &line) { status(line); };
    steps.pump = [] { QCoreApplication::processEvents(); };
    QStringList names = chosen().names;
    QString error;
    const bool ok = WriteSite(txtFolder->text(), names, Check1->isChecked(), steps, &error);
    // Must be cleared on success and failure alike, so it stands before any return; otherwise the
    // window could never be closed.
    m_writing = false;
    // isHidden tells whether the label itself was hidden, whereas isVisible would also depend on
    // its parents being shown.
    if (!Label8->isHidden())
        Label8->setText(QStringLiteral("Finish is done: the wizard can be closed now."));
    Command1->setEnabled(true);
    Command2->setEnabled(m_page > 0);
    Command4->setEnabled(true);
    if (!ok) {
        status(error);
        return;
    }
    Command1->setText(QLatin1String(kExit));
}

void frmSiteWizard::Exit()
{
    // An empty list has no item 0, and the path below is built from that item's text.
    if (List1->count() == 0) {
        status(QStringLiteral("There is no page to open: add a page and finish again."));
        return;
    }
    const QString path = SitePagePath(txtFolder->text(), List1->item(0)->text());
    // The new document is found by comparing the lists before and after the call: with A and B
    // before and A, B and C after, C is taken. If nothing new appears, the active document is
    // used.
    const QList<frmDocument *> before = m_main->documents();
    m_main->LoadNewDoc();
    frmDocument *doc = nullptr;
    for (frmDocument *d : m_main->documents())
        if (!before.contains(d))
            doc = d;
    if (!doc)
        doc = m_main->ActiveForm();
    if (doc) {
        doc->setCaption(path);
        // A file gone since Finish leaves the new document empty, as any load would.
        doc->LoadDocumentFile(path);
    }
    m_main->bringLayerToFront(QStringLiteral("Project"), QStringLiteral("Project"));
    close();
}
