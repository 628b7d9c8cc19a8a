// The Options dialog's colour schemes, reset buttons and browser slots.
#include "options/browserfinders.h"
#include "options/colorbox.h"
#include "options/editorcolorschemes.h"
#include "options/frmdrive.h"
#include "options/frmoptions.h"
#include "options/optionsstate.h"
#include "options/resetcommands.h"
#include "platform/findfileintree.h"
#include "platform/prompts.h"
#include "shell/mainwindow.h"
#include "widgets/fbutton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

const QString kFinished = QStringLiteral("Finished!");

// The search buttons FButton5 to FButton16: slot and browser of each.
struct SearchButton
{
    int button;
    int slot;
    KnownBrowser browser;
};
// The numbers do not follow slot order: 8 to 10 belong to slot 2 and 11 to 13 to slot 1, so the
// slot has to come from this table.
const SearchButton kSearchButtons[] = {
    {5, 0, KnownBrowser::InternetExplorer},  {6, 0, KnownBrowser::Netscape6},  {7, 0, KnownBrowser::Opera},
    {11, 1, KnownBrowser::InternetExplorer}, {12, 1, KnownBrowser::Netscape6}, {13, 1, KnownBrowser::Opera},
    {8, 2, KnownBrowser::InternetExplorer},  {9, 2, KnownBrowser::Netscape6},  {10, 2, KnownBrowser::Opera},
    {14, 3, KnownBrowser::InternetExplorer}, {15, 3, KnownBrowser::Netscape6}, {16, 3, KnownBrowser::Opera},
};

} // namespace

// Schemes are matched by the text shown in the combo box, so its entries have to equal the scheme
// names exactly. Text that matches none leaves the five colour boxes alone.
void frmOptions::Combo1_Click()
{
    const QString text = Combo1->currentText();
    for (const EditorColorScheme &s : EditorColorSchemes()) {
        if (text != QLatin1String(s.name))
            continue;
        Color3->setBackColor(s.comment);
        Color2->setBackColor(s.tag);
        Color1->setBackColor(s.background);
        Color4->setBackColor(s.table);
        Color5->setBackColor(s.special);
    }
}

void frmOptions::Command1_Click()
{
    if (MsgBox(QStringLiteral("Are you sure?"), MsgButtons::OkCancel, MsgIcon::Question) != MsgResult::Ok)
        return;
    WriteResetSettings();
    // The loading runs again into this window: every control shows the store,
    // while the tree, the page in front and the colour-picker choice stay.
    QPointer<frmOptions> self = this;
    m_state->ResetReload = true;
    Form_Load();
    // If the dialog is destroyed while the load runs, self reads null and no member may be
    // touched.
    if (!self)
        return;
    MsgBox(QStringLiteral("Reset complete!"), MsgButtons::OkOnly, MsgIcon::Information);
}

void frmOptions::Command2_Click()
{
    if (DeleteRecentAddressFile())
        MsgBox(QStringLiteral("File successfully deleted"), MsgButtons::OkOnly, MsgIcon::Information);
    else
        MsgBox(QStringLiteral("Can't find the filelist..."), MsgButtons::OkOnly, MsgIcon::Critical);
}

void frmOptions::Command3_Click()
{
    ClearRecentDocuments();
    // The main window fills its New Document list again from the keys just emptied.
    if (m_main)
        m_main->RefreshOpenList();
}

// Slots count from 0 and pair with nameBox: slot 2 is Text8 here and Text9 there. A slot outside 0
// to 3 gives null in both.
QLineEdit *frmOptions::pathBox(int slot) const
{
    QLineEdit *const boxes[4] = {Text4, Text6, Text8, Text10};
    return slot >= 0 && slot < 4 ? boxes[slot] : nullptr;
}

QLineEdit *frmOptions::nameBox(int slot) const
{
    QLineEdit *const boxes[4] = {Text5, Text7, Text9, Text11};
    return slot >= 0 && slot < 4 ? boxes[slot] : nullptr;
}

void frmOptions::Browse_Click(int slot)
{
    QLineEdit *path = pathBox(slot);
    QLineEdit *name = nameBox(slot);
    // Testing path alone is enough, since nameBox accepts the same slots and name is null only
    // together with path.
    if (!path)
        return;
    FileDialogRequest req;
    req.filter = QStringLiteral("Programfiles (*.exe *.com);;All files (*)");
    req.selectedFilter = QStringLiteral("Programfiles (*.exe *.com)");
    // Browsers here are programs without those endings: the entry keeps its
    // caption and shows every program.
    req.programFilter = req.selectedFilter;
    req.fileName = path->text();
    // Cancel leaves the slot as it was.
    const std::optional<QString> file = Prompts::instance().openFile(req);
    if (!file)
        return;
    path->setText(*file);
    const QString known = KnownBrowserName(*file);
    if (!known.isEmpty())
        name->setText(known);
}

// Asks for a drive, searches it for the browser's file names and fills the given boxes. The drive
// prompt runs its own event loop, so callers must check afterwards that the dialog still exists.
void frmOptions::runFinder(KnownBrowser browser, QLineEdit *path, QLineEdit *name)
{
    const BrowserFinder &f = FinderFor(browser);
    QPointer<frmOptions> self = this;
    // The boxes get guards of their own because raw pointers would not show that one had gone
    // while the prompt was open.
    QPointer<QLineEdit> pathGuard = path, nameGuard = name;
    auto *drive = new frmDrive(this);
    drive->Label1->setText(f.prompt);
    drive->exec(); // deletes itself on closing
    if (!self || !pathGuard || !nameGuard || SelectedDrive.isEmpty())
        return;
    // From here the old path is given up: a search that finds nothing leaves the path empty but
    // the name as it was.
    path->clear();
    path->setText(FindFileInTree(SelectedDrive, FinderFileNames(f)));
    // With SearchingAll set, a missing browser is passed over silently, so the run is not halted
    // by a message at each step.
    if (!path->text().isEmpty())
        name->setText(f.name);
    else if (!m_state->SearchingAll)
        MsgBox(f.notFound, MsgButtons::OkOnly, MsgIcon::Information);
}

// Button 12, for example, finds the entry with slot 1 and Netscape6 and so works on Text6 and
// Text7. A number missing from the table does nothing.
void frmOptions::SearchOne_Click(int button)
{
    for (const SearchButton &b : kSearchButtons) {
        if (b.button != button)
            continue;
        setLabel51(SearchStatus(b.browser));
        QPointer<frmOptions> self = this;
        runFinder(b.browser, pathBox(b.slot), nameBox(b.slot));
        if (self)
            setLabel51(kFinished);
        return;
    }
}

void frmOptions::FButton17_Click()
{
    QPointer<frmOptions> self = this;
    m_state->SearchingAll = true;
    int step = 0;
    for (const SearchAllStep &s : SearchAllSteps()) {
        setLabel51(s.status);
        // The status text is painted before the volume prompt opens.
        if (!pump() || (step == 3 && !pump()))
            return;
        // Read afresh in each step, as the step before may have filled a box and SearchAllSlot
        // picks the slot from these texts.
        const QStringList paths = {Text4->text(), Text6->text(), Text8->text(), Text10->text()};
        const int slot = SearchAllSlot(step, paths);
        runFinder(s.browser, pathBox(slot), nameBox(slot));
        if (!self)
            return;
        ++step;
    }
    setLabel51(kFinished);
    m_state->SearchingAll = false;
}

void frmOptions::setLabel51(const QString &text)
{
    Label51->setText(text);
    // Only kFinished starts the countdown, and starting a running QTimer begins its 3000 ms again.
    if (text == kFinished)
        Timer2->start(3000);
}

void frmOptions::Timer2_Timer() { Label51->setText(QStringLiteral("Search all browsers")); }
