/*
 * Builds and serves the window in which Tidy scripts are written, kept as presets in one folder
 * and run on the active document. The constructor makes the menus, toolbar, chooser and editor,
 * joins the run object and then loads the first preset through Form_Load. Two names are kept
 * apart: the chooser's text, which Save, New and closing write to, and m_belongsTo, which a Yes on
 * picking another preset writes to. m_scriptChanged decides whether the person is asked about
 * saving; a load, a new script or a successful save clears it. A run takes the editor's current
 * text, and the run's runningChanged signal switches Run and Stop.
 */
#include "tools/tidyscript.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/prompts.h"
#include "platform/units.h"
#include "shell/mainwindow.h"
#include "tools/tidyconfig.h"
#include "tools/tidypresetbundle.h"
#include "tools/tidypresets.h"
#include "tools/tidyscriptrun.h"
#include "widgets/ccontrolflater.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <cerrno>

namespace {

const char kFilter[] = "Tidy Presets (*.tps)";
const char kNamePrompt[] = "Enter file discription";
const char kNameDefault[] = "My Scriptfile";
const char kBadName[] = "Description can not include special signs like \\ or /";

} // namespace

// The order matters: showRunning uses the Run and Stop actions and lblRunning without a check, and
// Form_Load fills Preset, Code and mnuCommand, so all of them must exist before the last steps.
// m_folder is set in the initializer list because Form_Load reads it.
TidyScript::TidyScript(MainWindow *main)
    : QMainWindow(MainWindow::owner(main), Qt::Window)
    , m_main(main)
    , m_folder(TidyPresets::Folder())
{
    setObjectName("TidyScript");
    setWindowTitle(QStringLiteral("Tidy Script Editor"));
    // Closing destroys the window, so a pointer kept to it elsewhere dangles after close unless it
    // is guarded, as by a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);

    // The handlers take no arguments; Qt drops the checked flag that triggered carries. The
    // handler type is left to auto, so any member function of this class without parameters fits.
    auto action = [this](QMenu *menu, const char *name, const char *caption, auto handler) {
        auto *a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    auto menu = [this](const char *name, const char *caption) {
        QMenu *m = menuBar()->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QLatin1String(name));
        return m;
    };

    mnuFile = menu("mnuFile", "&File");
    mnuNew = action(mnuFile, "mnuNew", "&New", &TidyScript::mnuNew_Click);
    Save = action(mnuFile, "Save", "&Save Preset", &TidyScript::Save_Click);
    saveas = action(mnuFile, "saveas", "Save &Preset as...", &TidyScript::saveas_Click);
    mnuDel = action(mnuFile, "mnuDel", "&Delete Preset", &TidyScript::mnuDel_Click);
    mnuFile->addSeparator();
    mnuImport = action(mnuFile, "mnuImport", "&Import Presetfile", &TidyScript::mnuImport_Click);
    mnuExportPreset = action(mnuFile, "mnuExportPreset", "&Export Presetfile", &TidyScript::mnuExportPreset_Click);
    mnuFile->addSeparator();
    mnuExit = action(mnuFile, "mnuExit", "&Exit", &TidyScript::mnuExit_Click);

    mnuEdit = menu("mnuEdit", "&Edit");
    mnuCopy = action(mnuEdit, "mnuCopy", "&Copy", &TidyScript::mnuCopy_Click);
    mnuCut = action(mnuEdit, "mnuCut", "&Cut", &TidyScript::mnuCut_Click);
    mnuPaste = action(mnuEdit, "mnuPaste", "&Paste", &TidyScript::mnuPaste_Click);

    mnuCommand = menu("mnuCommand", "&Command");

    mnuRun = menu("mnuRun", "Run");
    mnuRunn = action(mnuRun, "mnuRunn", "Run", &TidyScript::mnuRunn_Click);
    mnuSaveRun = action(mnuRun, "mnuSaveRun", "Save and run", &TidyScript::mnuSaveRun_Click);
    mnuRun->addSeparator();
    mnuStop = action(mnuRun, "mnuStop", "Stop", &TidyScript::mnuStop_Click);

    mnuHelp = menu("mnuHelp", "&Help");
    mnuReference = action(mnuHelp, "mnuReference", "Reference", &TidyScript::mnuReference_Click);
    mnuTidy = action(mnuHelp, "mnuTidy", "About Tidy", &TidyScript::mnuTidy_Click);

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setMovable(false);
    // The index is what Toolbar1_ButtonClick switches on, not the position in this table. It also
    // places the separators, one before 4 and one before 6, so a renumbered button needs both
    // places changed.
    const struct { const char *name; const char *tip; QStyle::StandardPixmap icon; int index; } buttons[] = {
        {"New", "New", QStyle::SP_FileIcon, 1},
        {"Save", "Save", QStyle::SP_DialogSaveButton, 2},
        {"Delete", "Delete Preset", QStyle::SP_TrashIcon, 4},
        {"Stop", "Stop Tidy", QStyle::SP_BrowserStop, 6},
    };
    for (const auto &b : buttons) {
        if (b.index == 4 || b.index == 6)
            Toolbar1->addSeparator();
        QAction *a = Toolbar1->addAction(style()->standardIcon(b.icon), QString::fromLatin1(b.tip));
        a->setObjectName(QStringLiteral("Toolbar1_%1").arg(QLatin1String(b.name)));
        // The lambda keeps a copy of the number, because b refers to an entry of a local table
        // that is gone once the constructor returns.
        const int index = b.index;
        connect(a, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
        if (index == 6)
            Toolbar1_Stop = a;
    }
    // What the person reads while tidy works, and where Stop is: a label of
    // its own, which the menus' hints passing over the bar never wipe.
    statusBar()->setObjectName("StatusBar1");
    lblRunning = new QLabel(statusBar());
    lblRunning->setObjectName("lblRunning");
    statusBar()->addWidget(lblRunning, 1);

    auto *central = new QWidget(this);
    auto *top = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Preset"), central);
    Label1->setObjectName("Label1");
    // The second label only shades the first on the old form; it stays hidden.
    Label2 = new QLabel(QStringLiteral("Preset"), central);
    Label2->setObjectName("Label2");
    Label2->hide();
    Preset = new QComboBox(central);
    Preset->setObjectName("Preset");
    Preset->setEditable(true);
    // Pressing Enter on a typed name adds nothing to the list; its entries come only from the
    // folder's listing, in Form_Load and fillList.
    Preset->setInsertPolicy(QComboBox::NoInsert);
    Preset->setMinimumWidth(Units::twipsToPixels(3000));
    top->addWidget(Label1);
    top->addWidget(Label2);
    top->addWidget(Preset);
    top->addStretch(1);

    Code = new CodeHighlight(central);
    Code->setObjectName("Code");
    Code->setLanguage(4);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    Code->SetFont(font);
    Code->setForeColor(0);
    Code->setKeywordColor(Units::valueFromColor(QColor(128, 0, 0)));
    Code->setOperatorColor(Units::valueFromColor(QColor(128, 64, 0)));
    Code->setDelimiterColor(Units::valueFromColor(QColor(0, 128, 0)));
    Code->setFunctionColor(Units::valueFromColor(QColor(0, 0, 128)));

    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addWidget(Code, 1);
    setCentralWidget(central);
    // A twip is 1/1440 inch, so 9000 by 6600 is 6.25 by about 4.6 inches, or 600 by 440 pixels at
    // 96 dots per inch.
    resize(Units::twipsToPixels(9000), Units::twipsToPixels(6600));

    // The editor's undo, scrolling and keys stay in this window: its KeyDone
    // and RemoveLists are for a document window and reach none here.
    connect(Code, &CodeHighlight::KeyPress, this, [this](int &) { Code_KeyPress(); });
    // activated is sent for a choice by the person, not for an index set in code. Refilling the
    // list therefore loads nothing, and the import calls Preset_Click itself.
    connect(Preset, &QComboBox::activated, this, [this](int) { Preset_Click(); });

    // The program's one rewrite, which a preset item may have started too:
    // this window shows whether it runs and can stop it.
    m_run = main ? TidyScriptRun::of(main) : new TidyScriptRun(this);
    connect(m_run, &TidyScriptRun::runningChanged, this, &TidyScript::showRunning);
    // The signal tells only of changes, and a rewrite may already be going on when this window
    // opens, so the present state is asked for once.
    showRunning(m_run->running());

    Form_Load();
}

// m_run is a QPointer and reads null if the run object went first; then there is no connection
// left to cut.
TidyScript::~TidyScript()
{
    // A run this window started ends as it goes (its destroyed signal); by
    // then nothing of this window is left to show it.
    if (m_run)
        m_run->disconnect(this);
}

// Run and Stop are switched as opposites, so both are never on at once. The toolbar's Stop follows
// the menu's.
void TidyScript::showRunning(bool running)
{
    mnuRunn->setEnabled(!running);
    mnuSaveRun->setEnabled(!running);
    mnuStop->setEnabled(running);
    Toolbar1_Stop->setEnabled(running);
    // Only the file name is shown: a caption of "/site/pages/index.html" gives "index.html".
    // Without a document the label stays empty, though Stop is still enabled.
    if (running && m_run && m_run->document())
        lblRunning->setText(QStringLiteral("Tidy is running on \"%1\"... (Stop ends it)")
                                .arg(QFileInfo(m_run->document()->Caption()).fileName()));
    else
        lblRunning->clear();
}

// Relies on TidyPresets::Names giving at least one name, since first() may not be called on an
// empty list. Meant to run once per window: a second call would append the names and the option
// items again.
void TidyScript::Form_Load()
{
    AttachFlatCombos(this);
    const QStringList names = TidyPresets::Names(m_folder);
    Preset->addItems(names);
    Preset->setEditText(names.first());
    loadPreset(names.first());

    // The options tidy is handed, and no other: an option the run leaves out
    // would be a line that does nothing.
    const QStringList options = TidyConfig::OfferedOptions();
    // The item at position i must also be Commands.at(i), because Commands_Click finds the
    // option's text by that number. All items share one object name, and the index property tells
    // them apart.
    for (int i = 0; i < options.size(); ++i) {
        QAction *a = mnuCommand->addAction(options.at(i));
        a->setObjectName(QStringLiteral("Commands"));
        a->setProperty("index", i);
        connect(a, &QAction::triggered, this, [this, i] { Commands_Click(i); });
        Commands << a;
    }
}

// Replaces the editor's text without asking, so a caller with unsaved changes must settle them
// first, as Preset_Click does.
void TidyScript::loadPreset(const QString &name)
{
    // The name comes from the folder's listing: no link at it is followed.
    const QString path = m_folder + QLatin1Char('/') + name;
    QString error;
    // The name is checked first, and the || skips LoadFile for a name that is not plain, so such a
    // name opens no file.
    if (!TidyPresets::IsPlainName(name) || !Code->LoadFile(path, &error, ReadBound::Preset, LinkAtName::Refuse)) {
        Code->setText(QString());
        // A preset that is not there starts empty; one that is there but was
        // not read is said, so an empty script is not taken for its text.
        const QFileInfo there(path);
        // exists() follows a link and is false when its target is missing, so isSymLink() is
        // needed for a dangling link to be reported and not pass for a preset that is not there.
        if (TidyPresets::IsPlainName(name) && (there.exists() || there.isSymLink()))
            MsgBox(QStringLiteral("Tarnel can't load the preset '%1': %2").arg(name, error), MsgButtons::OkOnly,
                   MsgIcon::Critical);
    }
    Code->FinishLoading();
    // Set after a failed load too: the empty script then belongs to the chosen name, and a later
    // save can create that preset.
    m_belongsTo = name;
    m_scriptChanged = false;
}

// Leaves the editor, m_belongsTo and m_scriptChanged alone. The box ends up empty, so a caller
// that wants a name shown must set it afterwards, as Save as and the import do.
void TidyScript::fillList()
{
    Preset->clear();
    // Adding items to an empty combo box makes the first one current, which would show a preset
    // the script does not belong to; hence the reset that follows.
    Preset->addItems(TidyPresets::Names(m_folder));
    // The list is new; which preset the box names is for the caller to say.
    Preset->setCurrentIndex(-1);
    Preset->setEditText(QString());
}

// By now the box shows the new choice, so a Yes must save to m_belongsTo. With the script of "a"
// edited and "b" picked, Yes writes "a" and then loads "b"; No loads "b" and drops the edits;
// Cancel or a failed save keeps the script and its owner.
void TidyScript::Preset_Click()
{
    const QString picked = Preset->currentText();
    if (m_scriptChanged) {
        const MsgResult answer = MsgBox(
            QStringLiteral("The script has been changed. Do you want to save before you open a new scriptfile?"),
            MsgButtons::YesNoCancel, MsgIcon::Information);
        if (answer == MsgResult::Cancel)
            return;
        // A script that could not be saved is not thrown away for another.
        if (answer == MsgResult::Yes && !saveTo(m_belongsTo))
            return;
    }
    loadPreset(picked);
}

// Marks the script changed on any key the editor reports, without comparing texts, so typing a
// letter and removing it still brings the question.
void TidyScript::Code_KeyPress()
{
    m_scriptChanged = true;
}

void TidyScript::Commands_Click(int index)
{
    if (index < 0 || index >= Commands.size())
        return;
    // Replaces the selection, or inserts at the cursor when nothing is selected: an item named
    // "indent" gives "indent: ", ready for its value. The change is marked by hand below, as no
    // key was typed.
    Code->setSelText(Commands.at(index)->text() + QStringLiteral(": "));
    m_scriptChanged = true;
    Code->SetFocus();
}

// Tells the caller whether it may go on. An unchanged script or a No gives true, Cancel gives
// false, and a Yes gives the result of the save, so a failed save stops the caller just as Cancel
// does.
bool TidyScript::askToSave(const QString &question, const QString &name)
{
    if (!m_scriptChanged)
        return true;
    const MsgResult answer = MsgBox(question, MsgButtons::YesNoCancel, MsgIcon::Information);
    if (answer == MsgResult::Cancel)
        return false;
    return answer != MsgResult::Yes || saveTo(name);
}

// Cancel and an empty answer both come back as no name. Whether the name is plain is not checked
// here but in WritePresetFile, when the preset is written.
std::optional<QString> TidyScript::askName()
{
    const std::optional<QString> name = Prompts::instance().input(
        QLatin1String(kNamePrompt), QString(), QLatin1String(kNameDefault));
    if (!name || name->isEmpty())
        return std::nullopt;
    return name;
}

// Saving is settled before the name is asked, and the editor is cleared only once there is a name,
// so giving up at either prompt leaves the script in place. No file is made here; the preset
// reaches the folder with the first save.
void TidyScript::mnuNew_Click()
{
    if (!askToSave(QStringLiteral("The script has been changed. Do you want to save before you make a new script?"),
                   Preset->currentText()))
        return;
    const std::optional<QString> name = askName();
    if (!name)
        return;
    Preset->setEditText(*name);
    Code->setText(QString());
    m_belongsTo = *name;
    m_scriptChanged = false;
}

// Changes neither m_belongsTo nor m_scriptChanged; callers update them after a true result. It has
// already told the person of a failure, so callers need no message of their own.
bool TidyScript::WritePresetFile(const QString &name)
{
    if (!TidyPresets::IsPlainName(name)) {
        MsgBox(QLatin1String(kBadName), MsgButtons::OkOnly, MsgIcon::Information);
        return false;
    }
    QString cause;
    if (TidyPresets::Write(m_folder, name, Code->Text(), &cause))
        return true;
    // A name that is fine but a disk that is full is no fault of the name.
    MsgBox(QStringLiteral("Tarnel can't save the preset '%1': %2")
               .arg(m_folder + QLatin1Char('/') + name, cause),
           MsgButtons::OkOnly, MsgIcon::Critical);
    return false;
}

bool TidyScript::saveTo(const QString &name)
{
    // Only a written preset holds the script: after a failure closing still asks.
    if (!WritePresetFile(name))
        return false;
    m_belongsTo = name;
    m_scriptChanged = false;
    return true;
}

// The box is editable, so typing another name and saving writes the script there and makes it
// belong to that name.
void TidyScript::Save_Click()
{
    saveTo(Preset->currentText());
}

// The list is read again whether or not the write worked, and the name is put back because
// fillList empties the box. After a failure the script keeps its earlier owner and its changed
// mark.
void TidyScript::saveas_Click()
{
    const std::optional<QString> name = askName();
    if (!name)
        return;
    const bool written = WritePresetFile(*name);
    fillList();
    Preset->setEditText(*name);
    if (written) {
        m_belongsTo = *name;
        m_scriptChanged = false;
    }
}

// Deletes the preset named in the box. The script stays in the editor, and only the list and the
// box are renewed.
void TidyScript::mnuDel_Click()
{
    const QString name = Preset->currentText();
    if (MsgBox(QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral("?"),
               MsgButtons::YesNo, MsgIcon::Information) != MsgResult::Yes)
        return;
    // Only a file of the preset folder itself is ever deleted.
    if (!TidyPresets::Remove(m_folder, name))
        return;
    fillList();
}

void TidyScript::mnuImport_Click()
{
    FileDialogRequest req;
    req.filter = QLatin1String(kFilter);
    const std::optional<QString> path = Prompts::instance().openFile(req);
    if (!path)
        return;
    // Presets keep what they say, but tidy is handed only the lines it reads
    // as this program does: the person sees every other line before the
    // bundle goes in.
    auto confirm = [](const QStringList &lines) {
        return MsgBox(QStringLiteral("Tidy is never handed these lines of the bundle's presets (they may name "
                                     "files for Tidy to write, or Tarnel cannot read them plainly):\n\n")
                          + lines.join(QLatin1Char('\n'))
                          + QStringLiteral("\n\nTarnel leaves them out whenever it runs Tidy. Import the presets?"),
                      MsgButtons::YesNo, MsgIcon::Exclamation)
            == MsgResult::Yes;
    };
    QString error;
    // Only Imported goes on to renew the list; the other outcomes return from the switch with the
    // editor and chooser as they were.
    switch (ImportPresetBundle(*path, m_folder, &error, confirm)) {
    case ImportOutcome::Refused:
        MsgBox(QStringLiteral("This Tidy-presetfile is damaged or made by a newer version of Tarnel"),
               MsgButtons::OkOnly, MsgIcon::Critical);
        return;
    case ImportOutcome::Cancelled:
        return;
    case ImportOutcome::Failed:
        // A bundle cut short ends silently; a preset the disk would not take is told.
        if (!error.isEmpty())
            MsgBox(error, MsgButtons::OkOnly, MsgIcon::Critical);
        return;
    case ImportOutcome::Imported:
        break;
    }
    fillList();
    // Setting the index sends no activated signal, so the load is called for directly. Going
    // through Preset_Click and not loadPreset means unsaved edits are asked about first.
    Preset->setCurrentIndex(0);
    Preset_Click();
}

void TidyScript::mnuExportPreset_Click()
{
    FileDialogRequest req;
    req.filter = QLatin1String(kFilter);
    req.defaultSuffix = QStringLiteral("tps");
    const std::optional<QString> path = Prompts::instance().saveFile(req);
    if (!path)
        return;
    // The names are those in the chooser's list, and the preset files are what is exported: edits
    // not yet saved are not passed on, and a name typed but not listed is left out.
    QStringList names;
    for (int i = 0; i < Preset->count(); ++i)
        names << Preset->itemText(i);
    QString bundleError;
    const int error = ExportPresetBundle(*path, m_folder, names, &bundleError);
    // A cancelled export ends as quietly as a successful one. Past this point a text in
    // bundleError is shown as the cause, and without one the bare error number is given.
    if (error == 0 || error == ECANCELED)
        return;
    if (!bundleError.isEmpty()) {
        MsgBox(QStringLiteral("Tarnel can't write the preset file '%1': %2").arg(*path, bundleError),
               MsgButtons::OkOnly, MsgIcon::Critical);
        return;
    }
    MsgBox(QStringLiteral("It looks like you have delete one or more presetfiles. Tarnel can't export the presetfiles.")
               + QStringLiteral("\r\n\r\nError:") + QString::number(error),
           MsgButtons::OkOnly, MsgIcon::Critical);
}

void TidyScript::mnuExit_Click()
{
    if (!askToSave(QStringLiteral("The script has been changed. Do you want to save before you quit?"),
                   Preset->currentText()))
        return;
    close();
}

// Ignoring the event keeps the window open, after Cancel and also after a Yes whose save failed,
// so the script is not lost with the window.
void TidyScript::closeEvent(QCloseEvent *event)
{
    if (!askToSave(QStringLiteral("The script has been changed. Do you want to save before you quit?"),
                   Preset->currentText())) {
        event->ignore();
        return;
    }
    event->accept();
}

// sendEvent delivers at once and does not take ownership, so the events may live on the stack;
// postEvent would need them on the heap. The release follows the press so the control sees a whole
// keystroke.
void TidyScript::typeKey(int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *box = Code->richControl();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(box, &release);
}

// Copying changes no text, so the control is called straight, with no need for the changed mark
// that cut and paste get through typeKey.
void TidyScript::mnuCopy_Click()
{
    Code->richControl()->copy();
}

void TidyScript::mnuCut_Click()
{
    typeKey(Qt::Key_X, Qt::ControlModifier);
}

void TidyScript::mnuPaste_Click()
{
    typeKey(Qt::Key_V, Qt::ControlModifier);
}

// Hands over the text as it stands in the editor, as UTF-8, so unsaved edits are run too. Without
// a main window the document is null.
void TidyScript::mnuRunn_Click()
{
    if (m_run)
        m_run->start(m_main ? m_main->ActiveForm() : nullptr, Code->Text().toUtf8(), false, this);
}

// The run reads the editor and not the saved file, so it does not depend on how the save went.
void TidyScript::mnuSaveRun_Click()
{
    Save_Click();
    mnuRunn_Click();
}

// Can also end a rewrite that was started elsewhere, as the run object is shared. The buttons are
// not switched here but in showRunning, when the run reports its change.
void TidyScript::mnuStop_Click()
{
    if (m_run)
        m_run->stop();
}

void TidyScript::mnuReference_Click()
{
    m_main->ShowHelpKeyword(QStringLiteral("tidy reference"));
}

void TidyScript::mnuTidy_Click()
{
    m_main->ShowHelpKeyword(QStringLiteral("tidy"));
}

// The numbers are those of the constructor's button table; 3 and 5 belong to no button and fall to
// the default, which does nothing.
void TidyScript::Toolbar1_ButtonClick(int index)
{
    switch (index) {
    case 1: mnuNew_Click(); break;
    case 2: Save_Click(); break;
    case 4: mnuDel_Click(); break;
    case 6: mnuStop_Click(); break;
    default: break;
    }
}
