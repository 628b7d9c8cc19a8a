// The Tidy script editor window: presets listed, loaded, created, saved and deleted, its questions, bundles and runs.
#include "tools/tidy_fixture.h"
#include "tools/tidyconfig.h"
#include "tools/tidyscript.h"
#include "support/filesizelimit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

// Drives the script editor window as a person would, through its menus, toolbar, keys and close
// box, and checks the editor, the list of presets and the files on disk. Each test builds its own
// fixture with a program folder, a main window and scripted prompts, so nothing carries over. The
// usual order is to write the presets, open the window from the main menu, queue the answers to
// the questions to come, and then act, because the questions are asked while the action runs.
// allAnswered() then shows that the expected questions were really asked.
class TestTidyScript : public QObject
{
    Q_OBJECT
private slots:
    void load_data();
    void load();
    void typingAndOptionsChangeScript();
    void commandMenuOffersWhatTidyIsHanded();
    void editMenuActsOnScript();
    void pickAnother_data();
    void pickAnother();
    void newScript();
    void saveAndSaveAs();
    void failedWriteKeepsChanged();
    void deletePreset();
    void exitAsksTwiceOnNo();
    void closeBox_data();
    void closeBox();
    void mainWindowCloseAsksFirst();
    void exportAndImport();
    void importRefusedAndCancelled();
    void runAndSaveRun();
    void fullDiskSaveAndExportTellTheCause();
    void importListsLinesThatWriteFiles_data();
    void importListsLinesThatWriteFiles();
};

namespace {

// The three save questions differ in their endings, so an expected text also shows which path
// asked: picking a preset, making a new script, or closing.
const char kOpenQuestion[] = "Do you want to save before you open a new scriptfile?";
const char kNewQuestion[] = "Do you want to save before you make a new script?";
const char kQuitQuestion[] = "Do you want to save before you quit?";
const char kBadName[] = "Description can not include special signs like \\ or /";

QString presetFolder(DocumentFixture &f) { return f.env.programFolder() + "/Tidy/Presets"; }

// A preset is a plain file whose name is the preset's name. Write it before open() if the window
// is to list it from the start. A failed QVERIFY leaves just this helper: the test is marked
// failed but runs on.
void addPreset(DocumentFixture &f, const QString &name, const QByteArray &text)
{
    QDir().mkpath(presetFolder(f));
    QFile p(presetFolder(f) + "/" + name);
    QVERIFY(p.open(QIODevice::WriteOnly));
    p.write(text);
}

// The marker tells a file that does not exist from an empty one, which a bare readAll() could not.
QByteArray preset(DocumentFixture &f, const QString &name)
{
    QFile p(presetFolder(f) + "/" + name);
    return p.open(QIODevice::ReadOnly) ? p.readAll() : QByteArray("<missing>");
}

// Returns null if the menu item brought up no such window. Called again while the window is open,
// it gives the same one.
TidyScript *open(DocumentFixture &f)
{
    f.main->menuItem("mnuTidyTools")->trigger();
    return qobject_cast<TidyScript *>(f.main->loadedWindow("TidyScript"));
}

QStringList items(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Types into the editor as a person does, raising its key presses.
void type(TidyScript *w, const QString &text)
{
    QTest::keyClicks(w->Code->richControl(), text);
}

// Setting the index from code does not raise activated(), which a person's choice does, so it is
// emitted by hand after the index is set.
void pick(TidyScript *w, const QString &name)
{
    w->Preset->setCurrentIndex(w->Preset->findText(name));
    emit w->Preset->activated(w->Preset->currentIndex());
}

// A deferred delete waits for an event loop to come round, and the test is not running one here.
// Sending it by hand makes a QPointer to a closed window turn null at once.
void settleClose()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void TestTidyScript::load_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("script");
    // Without presets the box still holds one entry, an empty one, so the list is {""} and not {}.
    QTest::newRow("none") << QStringList() << QStringList{""} << QString();
    // The files are made out of order to show that the list is sorted and that its first entry is
    // the one loaded.
    QTest::newRow("three") << QStringList{"beta", "Alpha", "gamma"} << QStringList{"Alpha", "beta", "gamma"}
                           << QString("Alpha text\r\n");
}

void TestTidyScript::load()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, listed);
    QFETCH(QString, script);
    DocumentFixture f;
    // Each text carries its file's name, so the text in the editor tells which preset was loaded.
    for (const QString &name : files)
        addPreset(f, name, name.toUtf8() + " text\r\n");
    TidyScript *w = open(f);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QString("Tidy Script Editor"));
    QCOMPARE(items(w->Preset), listed);
    QCOMPARE(w->Preset->currentText(), listed.first());
    QCOMPARE(w->Code->Text(), script);
    QCOMPARE(w->Code->Language(), 4);
    QCOMPARE(w->Code->KeywordColor(), 0x000080u);
    QCOMPARE(w->Code->FunctionColor(), 0x800000u);
    // Loading a preset fills the editor without counting as a change, so closing right away has
    // nothing to ask.
    QVERIFY(!w->ScriptChanged());
    QCOMPARE(w->Commands.size(), 48);
    QCOMPARE(w->Commands.first()->text(), QString("tidy-mark"));
    QCOMPARE(w->Commands.last()->text(), QString("new-pre-tags"));
    // The menu item raises the open window rather than making another.
    QCOMPARE(open(f), w);
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestTidyScript::typingAndOptionsChangeScript()
{
    DocumentFixture f;
    addPreset(f, "A", "wrap: 0\r\n");
    // An open document stands by so that the end of the test can show it was not touched.
    frmDocument *doc = f.newDocument();
    TidyScript *w = open(f);
    // A change of another kind than a typed key is not the person's edit.
    w->Code->setText("wrap: 0");
    QVERIFY(!w->ScriptChanged());
    // Selects "wrap", the part the command is to replace.
    w->Code->setSelStart(0);
    w->Code->setSelLength(4);
    auto *commandMenu = w->findChild<QMenu *>("mnuCommand");
    QVERIFY(commandMenu);
    const QList<QAction *> commands = commandMenu->actions();
    // Makes sure the index used below exists before it is used.
    QVERIFY(commands.size() > 10);
    commands.at(10)->trigger();
    // The command puts in its name, a colon and a blank in place of the selection: "indent: "
    // followed by the ": 0" left over. Unlike setText(), this counts as the person's edit.
    QCOMPARE(w->Code->Text(), QString("indent: : 0"));
    QVERIFY(w->ScriptChanged());
    w->Save->trigger();
    QVERIFY(!w->ScriptChanged());
    type(w, "y");
    QVERIFY(w->ScriptChanged());
    w->Code->Undo();
    // The editor's keys and undo stay in its window: the document is untouched.
    QCOMPARE(doc->rtfText->Text(), QString());
    QVERIFY(doc->Modyfied->text() != QString("1"));
}

// Each option the Command menu puts in the script reaches tidy: the menu
// offers none that the run leaves out (those that make tidy write a file).
void TestTidyScript::commandMenuOffersWhatTidyIsHanded()
{
    DocumentFixture f;
    TidyScript *w = open(f);
    auto *commandMenu = w->findChild<QMenu *>("mnuCommand");
    QVERIFY(commandMenu);
    const QList<QAction *> items = commandMenu->actions();
    // The menu and the window's own list must hold the same actions in the same order.
    QCOMPARE(items, w->Commands);
    QStringList offered;
    for (QAction *item : items) {
        // Starts each round with an empty script, so the text afterwards is this one item's line.
        w->Code->setText(QString());
        item->trigger();
        // The item leaves its option without a value; "yes" completes the line. ForTidy() returns
        // what tidy is handed, so an unchanged line means the option gets through.
        const QByteArray line = w->Code->Text().toUtf8() + "yes";
        QCOMPARE(TidyConfig::ForTidy(line), line);
        offered << item->text();
    }
    // The other side of the rule: the options that name or write files must not be offered at all.
    for (const char *writesAFile : {"write-back", "error-file", "split", "output-file", "gnu-emacs-file"})
        QVERIFY2(!offered.contains(QLatin1String(writesAFile)), writesAFile);
    QCOMPARE(offered.first(), QString("tidy-mark"));
    // removeDuplicates() returns how many entries it took out, so 0 means that no option is
    // offered twice.
    QCOMPARE(offered.removeDuplicates(), 0);
}

void TestTidyScript::editMenuActsOnScript()
{
    DocumentFixture f;
    TidyScript *w = open(f);
    w->Code->setText("abc");
    w->Code->setSelStart(1);
    w->Code->setSelLength(1);
    w->mnuCopy->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QString("b"));
    // Copying leaves the script as it is, so it must not count as a change; the cut below must.
    QVERIFY(!w->ScriptChanged());
    w->mnuCut->trigger();
    QCOMPARE(w->Code->Text(), QString("ac"));
    QVERIFY(w->ScriptChanged());
    // Puts the caret at the end of "ac", so the "b" still on the clipboard gives "acb".
    w->Code->setSelStart(2);
    w->mnuPaste->trigger();
    QCOMPARE(w->Code->Text(), QString("acb"));
}

void TestTidyScript::pickAnother_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QByteArray>("fileA");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("changed");
    // The editor holds "xa1" and a line break, and saving adds another line break after the text,
    // hence the two at the end of the file.
    QTest::newRow("yes") << int(MsgResult::Yes) << QByteArray("xa1\r\n\r\n") << QString("b1\r\n") << false;
    QTest::newRow("no") << int(MsgResult::No) << QByteArray("a1\r\n") << QString("b1\r\n") << false;
    // Cancel keeps the edited text on screen and unsaved, and file A as it was.
    QTest::newRow("cancel") << int(MsgResult::Cancel) << QByteArray("a1\r\n") << QString("xa1\r\n") << true;
}

void TestTidyScript::pickAnother()
{
    QFETCH(int, answer);
    QFETCH(QByteArray, fileA);
    QFETCH(QString, shown);
    QFETCH(bool, changed);
    DocumentFixture f;
    addPreset(f, "A", "a1\r\n");
    addPreset(f, "B", "b1\r\n");
    TidyScript *w = open(f);
    // The caret goes to the start, so the typed "x" makes "xa1" and the edited text is easy to
    // tell from the file's.
    w->Code->setSelStart(0);
    type(w, "x");
    f.prompts.expectMessage(MsgResult(answer), kOpenQuestion);
    pick(w, "B");
    QVERIFY(f.prompts.allAnswered());
    // Yes writes to the preset the script came from, never to the one picked.
    QCOMPARE(preset(f, "A"), fileA);
    QCOMPARE(preset(f, "B"), QByteArray("b1\r\n"));
    QCOMPARE(w->Code->Text(), shown);
    QCOMPARE(w->ScriptChanged(), changed);
    // The box shows B even after Cancel. That is why the window keeps track of the script's own
    // preset apart from the box: belongsTo() still says A then, and a later save question concerns
    // A.
    QCOMPARE(w->Preset->currentText(), QString("B"));
    QCOMPARE(w->belongsTo(), QString(changed ? "A" : "B"));
}

void TestTidyScript::newScript()
{
    DocumentFixture f;
    addPreset(f, "A", "a1\r\n");
    TidyScript *w = open(f);
    type(w, "x");
    // No name is queued, as Cancel must end the action before one is asked for.
    f.prompts.expectMessage(MsgResult::Cancel, kNewQuestion);
    w->mnuNew->trigger();
    QVERIFY(w->ScriptChanged());

    // No to saving, then an empty name: nothing changes.
    f.prompts.expectMessage(MsgResult::No, kNewQuestion).expectInput(QString());
    w->mnuNew->trigger();
    QCOMPARE(w->Preset->currentText(), QString("A"));
    QVERIFY(w->ScriptChanged());

    // Yes saves first; the name given starts an empty script, written by the next Save.
    f.prompts.expectMessage(MsgResult::Yes, kNewQuestion).expectInput(QString("My Scriptfile"));
    // Toolbar button 1 takes the same path as the New menu item.
    w->Toolbar1_ButtonClick(1);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.asked().last().text, QString("Enter file discription"));
    // The "x" was typed after the text of A, and saving added the last line break.
    QCOMPARE(preset(f, "A"), QByteArray("a1\r\nx\r\n"));
    QCOMPARE(w->Preset->currentText(), QString("My Scriptfile"));
    QCOMPARE(w->Code->Text(), QString());
    QVERIFY(!w->ScriptChanged());
    // Making a new script does not create its file; that waits for the first save.
    QCOMPARE(preset(f, "My Scriptfile"), QByteArray("<missing>"));
    w->Toolbar1_ButtonClick(2);
    // An empty script is saved as the one line break that saving adds.
    QCOMPARE(preset(f, "My Scriptfile"), QByteArray("\r\n"));
    // A plain Save does not read the folder again, so the new file is not in the list yet. Save As
    // does, as saveAndSaveAs() shows.
    QCOMPARE(items(w->Preset), QStringList{"A"});
}

void TestTidyScript::saveAndSaveAs()
{
    DocumentFixture f;
    addPreset(f, "A", "a1\r\n");
    TidyScript *w = open(f);
    w->Code->setText("indent: yes\r\nwrap: 0");
    type(w, "0");
    w->Save->trigger();
    // The typed "0" lands behind "wrap: 0", and the file gets the closing line break that the
    // editor's text lacks.
    QCOMPARE(preset(f, "A"), QByteArray("indent: yes\r\nwrap: 00\r\n"));
    QVERIFY(!w->ScriptChanged());

    type(w, "1");
    f.prompts.expectInput(QString("Second"));
    w->saveas->trigger();
    QCOMPARE(preset(f, "Second"), QByteArray("indent: yes\r\nwrap: 001\r\n"));
    // After Save As the box lists the new file and stands on it.
    QCOMPARE(items(w->Preset), QStringList({"A", "Second"}));
    QCOMPARE(w->Preset->currentText(), QString("Second"));
    QVERIFY(!w->ScriptChanged());

    // A name reaching outside the folder is refused with its message.
    type(w, "2");
    f.prompts.expectInput(QString("../out")).expectMessage(MsgResult::Ok, kBadName);
    w->saveas->trigger();
    QVERIFY(f.prompts.allAnswered());
    // Seen from the preset folder, "../out" would be a file in the Tidy folder, so that is where
    // nothing may turn up.
    QVERIFY(!QFile::exists(f.env.programFolder() + "/Tidy/out"));
    QVERIFY(w->ScriptChanged());
}

void TestTidyScript::failedWriteKeepsChanged()
{
    DocumentFixture f;
    addPreset(f, "A", "a1\r\n");
    // A folder where the preset file would go: no user can write there.
    QVERIFY(QDir().mkpath(presetFolder(f) + "/Blocked"));
    TidyScript *w = open(f);
    // The name in the box says where Save writes, so this aims it at the folder made above.
    w->Preset->setEditText("Blocked");
    type(w, "x");
    // A plain name: the message names the file and what stood in the way,
    // never the name.
    const QString cantSave = "Tarnel can't save the preset '" + presetFolder(f) + "/Blocked': ";
    // The expected text ends before the cause, which is left open here;
    // fullDiskSaveAndExportTellTheCause() checks a whole message.
    f.prompts.expectMessage(MsgResult::Ok, cantSave);
    w->Save->trigger();
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(!f.prompts.messages().last().contains("special signs"));
    QVERIFY(w->ScriptChanged());
    // Closing still asks; a Yes whose save fails again keeps the window.
    QPointer<TidyScript> guard = w;
    // Two prompts in a row: Yes to saving, then the message that the save failed. close() must
    // then return false, or the text would be lost with the window.
    f.prompts.expectMessage(MsgResult::Yes, kQuitQuestion).expectMessage(MsgResult::Ok, cantSave);
    QVERIFY(!w->close());
    // Had the window been marked for deletion in spite of that, this would delete it and the guard
    // below would be null.
    settleClose();
    QVERIFY(guard && guard->isVisible());
    f.prompts.expectMessage(MsgResult::Cancel, kQuitQuestion);
    QVERIFY(!w->close());
    QVERIFY(f.prompts.allAnswered());
}

void TestTidyScript::deletePreset()
{
    DocumentFixture f;
    addPreset(f, "A", "a1\r\n");
    addPreset(f, "B", "b1\r\n");
    TidyScript *w = open(f);
    // No must leave the file alone; the same question answered with Yes follows from the toolbar.
    f.prompts.expectMessage(MsgResult::No, "Are you sure you want to delete A?");
    w->mnuDel->trigger();
    QCOMPARE(preset(f, "A"), QByteArray("a1\r\n"));
    type(w, "x");
    f.prompts.expectMessage(MsgResult::Yes, "Are you sure you want to delete A?");
    w->Toolbar1_ButtonClick(4);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(preset(f, "A"), QByteArray("<missing>"));
    QCOMPARE(items(w->Preset), QStringList{"B"});
    // Deleting removes the file and the list entry but keeps the text in the editor. It stays
    // marked as changed, since it is now in no file.
    QCOMPARE(w->Code->Text(), QString("a1\r\nx"));
    QVERIFY(w->ScriptChanged());
    // Nothing of that name: silence, nothing outside the folder touched.
    f.env.writeFile("keep.txt", "k");
    // Three steps up lead out of Presets, Tidy and the program folder, so followed as a path this
    // name would reach keep.txt.
    w->Preset->setEditText("../../../scratch/keep.txt");
    // The question is still asked for such a name; the delete that follows Yes must do nothing.
    f.prompts.expectMessage(MsgResult::Yes, "Are you sure");
    w->mnuDel->trigger();
    QVERIFY(QFile::exists(f.env.scratch() + "/keep.txt"));
    QCOMPARE(items(w->Preset), QStringList{"B"});
}

void TestTidyScript::exitAsksTwiceOnNo()
{
    DocumentFixture f;
    addPreset(f, "A", "a1\r\n");
    QPointer<TidyScript> w = open(f);
    type(w, "x");
    f.prompts.expectMessage(MsgResult::Cancel, kQuitQuestion);
    w->mnuExit->trigger();
    QVERIFY(w->isVisible());
    // Exit asks once itself, and the closing it starts asks again, because No leaves the script
    // marked as changed. Both answers have to be queued. The close box asks just once, as
    // closeBox() shows.
    f.prompts.expectMessage(MsgResult::No, kQuitQuestion).expectMessage(MsgResult::No, kQuitQuestion);
    w->mnuExit->trigger();
    settleClose();
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(!w);
    // After No twice, the typed "x" must not have reached the file.
    QCOMPARE(preset(f, "A"), QByteArray("a1\r\n"));
    // Made anew on the next use, from the folder as it is.
    TidyScript *again = open(f);
    QVERIFY(again);
    QCOMPARE(again->Code->Text(), QString("a1\r\n"));
}

void TestTidyScript::closeBox_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QByteArray>("fileA");
    QTest::newRow("yes") << int(MsgResult::Yes) << true << QByteArray("xa1\r\n\r\n");
    // One No is enough here, unlike on the Exit menu item.
    QTest::newRow("no") << int(MsgResult::No) << true << QByteArray("a1\r\n");
    QTest::newRow("cancel") << int(MsgResult::Cancel) << false << QByteArray("a1\r\n");
}

void TestTidyScript::closeBox()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(QByteArray, fileA);
    DocumentFixture f;
    addPreset(f, "A", "a1\r\n");
    QPointer<TidyScript> w = open(f);
    w->Code->setSelStart(0);
    type(w, "x");
    f.prompts.expectMessage(MsgResult(answer), kQuitQuestion);
    // close() returns false when the window refused to close, which is what Cancel brings about.
    QCOMPARE(w->close(), closed);
    settleClose();
    // A closed window is deleted and not merely hidden, so the pointer is null exactly when it
    // closed.
    QCOMPARE(w.isNull(), closed);
    QCOMPARE(preset(f, "A"), fileA);
}

void TestTidyScript::mainWindowCloseAsksFirst()
{
    DocumentFixture f;
    addPreset(f, "A", "a1\r\n");
    // The main window has to be on screen first, or the check at the end that it stayed visible
    // would mean nothing.
    f.main->show();
    QPointer<TidyScript> w = open(f);
    type(w, "x");
    f.prompts.expectMessage(MsgResult::Cancel, kQuitQuestion);
    // Cancel in the script window holds up the main window's closing too, and both stay open.
    QVERIFY(!f.main->close());
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(w && w->isVisible());
    QVERIFY(f.main->isVisible());
}

void TestTidyScript::exportAndImport()
{
    DocumentFixture f;
    // A comma, quotes and leading blanks are what reading field by field would split or drop; the
    // bundle has to bring them back byte for byte.
    addPreset(f, "A", "new-inline-tags: a, b\r\n  \"x\"\r\n");
    addPreset(f, "B", "quiet: yes\r\n");
    TidyScript *w = open(f);
    const QString bundle = f.env.scratch() + "/all.tps";
    f.prompts.expectSaveFile(bundle);
    w->mnuExportPreset->trigger();
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(QFile::exists(bundle));

    // With the folder gone, A and B can come back from the bundle alone. C, written afterwards,
    // shows that an import adds to the presets already there and does not clear them.
    QDir(presetFolder(f)).removeRecursively();
    addPreset(f, "C", "c\r\n");
    f.prompts.expectOpenFile(bundle);
    w->mnuImport->trigger();
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(preset(f, "A"), QByteArray("new-inline-tags: a, b\r\n  \"x\"\r\n"));
    QCOMPARE(preset(f, "B"), QByteArray("quiet: yes\r\n"));
    QCOMPARE(items(w->Preset), QStringList({"A", "B", "C"}));
    // After an import the first preset in the list is loaded.
    QCOMPARE(w->Preset->currentText(), QString("A"));
    QCOMPARE(w->Code->Text(), QString("new-inline-tags: a, b\r\n  \"x\"\r\n"));

    // A listed preset gone since: the export says so and leaves the bundle.
    QFile::remove(presetFolder(f) + "/B");
    f.prompts.expectSaveFile(bundle).expectMessage(MsgResult::Ok,
        "It looks like you have delete one or more presetfiles. Tarnel can't export the presetfiles.\r\n\r\nError:2");
    w->mnuExportPreset->trigger();
    QVERIFY(f.prompts.allAnswered());
    // The bundle still names B, so the failed export did not write over the earlier one.
    QVERIFY(DocumentFixture::read(bundle).contains("FileName:B"));
}

void TestTidyScript::importRefusedAndCancelled()
{
    DocumentFixture f;
    addPreset(f, "A", "a1\r\n");
    TidyScript *w = open(f);
    // The bundle has the usual layout apart from its version, 2.0 where the bundle accepted
    // further down says 1.1, so the version is what gets it refused.
    const QString bundle = f.env.writeFile("new.tps",
        "// Tarnel Tidy Script Preset File (Version 2.0)\r\nTotal files:1\r\n---------\r\n"
        "FileName:Z\r\nContent:\r\nz\r\n---------\r\n");
    f.prompts.expectOpenFile(bundle).expectMessage(MsgResult::Ok,
        "This Tidy-presetfile is damaged or made by a newer version of Tarnel");
    w->mnuImport->trigger();
    // A cancelled dialog: no question, no message, nothing written.
    f.prompts.expectOpenFile(std::nullopt);
    w->mnuImport->trigger();
    f.prompts.expectSaveFile(std::nullopt);
    w->mnuExportPreset->trigger();
    QVERIFY(f.prompts.allAnswered());
    // The single message is the refusal from the first import; the two cancelled dialogs added
    // none.
    QCOMPARE(f.prompts.messages().size(), 1);
    QCOMPARE(QDir(presetFolder(f)).entryList(QDir::Files), QStringList{"A"});
}

void TestTidyScript::runAndSaveRun()
{
    TidyFixture f;
    frmDocument *doc = f.documentWith("<html><head><title>t</title></head><body><p>x</body></html>\r\n");
    CodeHighlight *ed = doc->rtfText;
    // The count before the run, as the checks below are about how it changes and not about its
    // size.
    const int snapshots = ed->undoRing().count();
    const QString original = ed->Text();
    TidyScript *w = open(f);
    // Names a preset that has no file, so a file of that name later can only have come from
    // saving.
    w->Preset->setEditText("Upper");
    w->Code->setText("uppercase-tags: yes\r\ntidy-mark: no");
    f.prompts.expectMessage(MsgResult::Ok, "Script completed!");
    // The run ends later, through the event loop, so runEnds() starts it and waits. The completion
    // message is queued beforehand because it appears during that wait.
    QVERIFY(f.runEnds([&] { w->mnuRunn->trigger(); }));
    QVERIFY(f.prompts.allAnswered());
    // Shows two things at once: the script's upper-case tags were used, and tidy closed the
    // paragraph that the document left open.
    QVERIFY(ed->Text().contains("<P>x</P>"));
    QCOMPARE(ed->undoRing().count(), snapshots);
    // Running alone does not save the script.
    QCOMPARE(preset(f, "Upper"), QByteArray("<missing>"));
    const QString first = ed->Text();

    // The run takes no snapshot of its own, but the text a run replaces is
    // recorded, so one Undo after each run takes back exactly that run.
    w->Code->setText("uppercase-tags: no\r\ntidy-mark: no");
    f.prompts.expectMessage(MsgResult::Ok, "Script completed!");
    QVERIFY(f.runEnds([&] { w->mnuSaveRun->trigger(); }));
    QVERIFY(f.prompts.allAnswered());
    // Save and run writes the preset, again with the added line break, and then runs the same
    // script.
    QCOMPARE(preset(f, "Upper"), QByteArray("uppercase-tags: no\r\ntidy-mark: no\r\n"));
    QVERIFY(ed->Text().contains("<p>x</p>"));
    QCOMPARE(ed->undoRing().count(), snapshots + 1);
    const QString second = ed->Text();
    ed->Undo();
    // The first Undo goes back to the upper-case result, the second to the text before both runs,
    // and two Redos return to the end.
    QCOMPARE(ed->Text(), first);
    ed->Undo();
    QCOMPARE(ed->Text(), original);
    ed->Redo();
    ed->Redo();
    QCOMPARE(ed->Text(), second);
}

// A disk that fills up (a file size limit in a child process): saving a
// preset and exporting over an earlier bundle each say which file and why,
// and leave the old file whole; the editor still holds the changed script.
void TestTidyScript::fullDiskSaveAndExportTellTheCause()
{
    DocumentFixture f;
    addPreset(f, "A", "a1\r\n");
    // B on its own fits the limit of 200 bytes, but the bundle adds its heading and the other
    // preset and does not. The export therefore fails while writing, not while reading.
    addPreset(f, "B", QByteArray(150, 'b'));
    TidyScript *w = open(f);
    const QString bundle = f.env.writeFile("old.tps", "an earlier bundle\r\n");
    const QString big(4000, QLatin1Char('x'));
    // The result comes back as the function's bool, so what is checked inside is gathered into its
    // return value and not tested with QVERIFY there.
    QVERIFY(RunWithFileSizeLimit(200, [&] {
        // The prompts used inside are a set of their own, so the fixture's list of expected
        // answers stays untouched.
        ScriptedPrompts prompts;
        Prompts::install(&prompts);
        w->Code->setSelStart(0);
        w->Code->setSelText(big);
        // Putting in text from code does not mark the script as changed; the typed key does, and
        // the flag is what the test looks at after the failed save.
        type(w, "y");
        prompts.expectMessage(MsgResult::Ok, "Tarnel can't save the preset '" + presetFolder(f) + "/A': " + FileTooLarge());
        w->Save->trigger();
        const bool kept = w->ScriptChanged();
        prompts.expectSaveFile(bundle).expectMessage(
            MsgResult::Ok, "Tarnel can't write the preset file '" + bundle + "': " + FileTooLarge());
        w->mnuExportPreset->trigger();
        // Puts the fixture's prompts back before the local ones go out of scope, so no pointer to
        // them stays installed.
        Prompts::install(&f.prompts);
        return kept && prompts.allAnswered()
            && prompts.messages()
                == QStringList({"Tarnel can't save the preset '" + presetFolder(f) + "/A': " + FileTooLarge(),
                                "Tarnel can't write the preset file '" + bundle + "': " + FileTooLarge()});
    }));
    QCOMPARE(preset(f, "A"), QByteArray("a1\r\n"));
    QCOMPARE(DocumentFixture::read(bundle), QByteArray("an earlier bundle\r\n"));
    // Hidden files are listed too, so a temporary file left behind by the failed save would show
    // up here.
    QCOMPARE(QDir(presetFolder(f)).entryList(QDir::Files | QDir::Hidden), QStringList({"A", "B"}));
}

// A bundle whose presets would make tidy write a file of its own choosing,
// or hold lines tidy may read otherwise than we do: the import lists every
// line tidy will not be handed first; No imports nothing, Yes imports the
// presets as written (tidy is never handed those lines).
void TestTidyScript::importListsLinesThatWriteFiles_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << int(MsgResult::No);
    QTest::newRow("yes") << int(MsgResult::Yes);
}

void TestTidyScript::importListsLinesThatWriteFiles()
{
    QFETCH(int, answer);
    DocumentFixture f;
    addPreset(f, "A", "a1\r\n");
    TidyScript *w = open(f);
    // One line tidy may be handed, "indent: auto", among five it may not: a name in mixed case,
    // one behind blanks, write-back, names behind control characters, and an option that is not
    // known.
    const QByteArray shared = "indent: auto\r\nError-File: /home/someone/.profile\r\n"
                              "  output-file:/tmp/x.html\r\nwrite-back: yes\r\n"
                              "\x01 error-file: /home/someone/.bashrc\r\n\x1f\x0boutput-file: /tmp/y\r\n"
                              "frobnicate: yes\r\n";
    const QString bundle = f.env.writeFile("shared.tps",
        "// Tarnel Tidy Script Preset File (Version 1.1)\r\nTotal files:2\r\n---------\r\n"
        "FileName:Shared\r\nContent:\r\n" + shared + "---------\r\n"
        "FileName:Plain\r\nContent:\r\nquiet: yes\r\n---------\r\n");
    f.prompts.expectOpenFile(bundle).expectMessage(MsgResult(answer), "Tidy is never handed these lines");
    w->mnuImport->trigger();
    QVERIFY(f.prompts.allAnswered());
    const QString listed = f.prompts.messages().last();
    // Each listed line is led by its preset's name, so the person can see which preset it comes
    // from.
    QVERIFY2(listed.contains("Shared: Error-File: /home/someone/.profile"), qPrintable(listed));
    QVERIFY(listed.contains("Shared:   output-file:/tmp/x.html"));
    QVERIFY(listed.contains("Shared: write-back: yes"));
    // Control characters are written out as \x01 and the like. Shown raw they could not be seen,
    // and the line would look like an ordinary one.
    QVERIFY(listed.contains("Shared: \\x01 error-file: /home/someone/.bashrc"));
    QVERIFY(listed.contains("Shared: \\x1f\\x0boutput-file: /tmp/y"));
    QVERIFY(listed.contains("Shared: frobnicate: yes"));
    // Lines that tidy is handed are left out, from both presets, so the list holds just what the
    // question is about.
    QVERIFY(!listed.contains("indent") && !listed.contains("quiet"));
    // No applies to the whole bundle: Plain is not imported either, though none of its lines was
    // listed.
    if (MsgResult(answer) == MsgResult::No) {
        QCOMPARE(QDir(presetFolder(f)).entryList(QDir::Files), QStringList{"A"});
        return;
    }
    // The file keeps the listed lines byte for byte; they are held back when tidy is run, not when
    // the preset is stored.
    QCOMPARE(preset(f, "Shared"), shared);
    QCOMPARE(preset(f, "Plain"), QByteArray("quiet: yes\r\n"));
}

// These tests show real windows and use the clipboard, so they need the full application object
// that this macro creates.
QTEST_MAIN(TestTidyScript)
#include "tst_tidyscript.moc"
