// The Options dialog's colour schemes, reset buttons and browser slots, driven through their controls.
#include "app/frmmain.h"
#include "options/colorbox.h"
#include "options/editorcolorschemes.h"
#include "options/frmdrive.h"
#include "options/frmoptions.h"
#include "options/frmoptions_driver.h"
#include "options/optionsettings.h"
#include "options/optionsstate.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/volumes.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

// Drives the dialog with simulated clicks and typed text, then compares the widgets with the
// settings store. The tests put a TestEnv and ScriptedPrompts in place first, seed any settings
// before the windows are built, and queue the answers before the click that needs them, because
// modal prompts run inside that click. Functions ending in _data supply rows to the test of the
// same name, which runs once per row. The volume override and SelectedDrive outlive a single test,
// so cleanup() resets both.
class TestFrmOptionsTools : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void schemeFillsTheBoxes_data();
    void schemeFillsTheBoxes();
    void schemeThenOkStoresDecimals();
    void resetSettingsCancelled();
    void resetSettings();
    void resetFilelistTwice();
    void resetRecentDocuments();
    void browse_data();
    void browse();
    void browseCancelled();
    void finder_data();
    void finder();
    void searchAll();
    void drivePromptEntries();
};

namespace {

// Reads the boxes in the order background, tag, comment, table, special, the same order in which
// schemeFillsTheBoxes builds its expected array. The values are packed with red in the lowest
// byte, so pure blue reads 0xFF0000.
std::array<quint32, 5> boxColours(const frmOptions *dlg)
{
    return {dlg->Color1->BackColor(), dlg->Color2->BackColor(), dlg->Color3->BackColor(), dlg->Color4->BackColor(),
            dlg->Color5->BackColor()};
}

// Chooses a scheme as a user would. A failed QVERIFY in here returns from this helper alone; the
// calling test carries on, though it is already marked as failed.
void pickScheme(frmOptions *dlg, const QString &name)
{
    const int index = dlg->Combo1->findText(name);
    QVERIFY(index >= 0);
    dlg->Combo1->setCurrentIndex(index);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand to reach a handler connected to it.
    emit dlg->Combo1->activated(index);
}

// Answers the volume prompts that open one after the other, each with its own act.
void answerDrivePrompts(QList<std::function<void(frmDrive *)>> acts)
{
    // An empty list ends the recursion, so no watcher is left waiting after the last act.
    if (acts.isEmpty())
        return;
    // The act is taken off the list before the lambda copies it, so the nested call receives only
    // the acts still to come: four acts lead to calls with 4, 3, 2, 1 and finally 0 entries.
    const auto first = acts.takeFirst();
    whenModalOpens<frmDrive>([first, acts](frmDrive *d) {
        // The act runs before the next watcher is armed, so that watcher is meant for the
        // following prompt and not for the one being answered now.
        first(d);
        answerDrivePrompts(acts);
    });
}

const std::function<void(frmDrive *)> kOk = [](frmDrive *d) { d->Command1->click(); };
const std::function<void(frmDrive *)> kCancel = [](frmDrive *d) { d->Command2->click(); };

// A tree to search: two browsers and decoys whose names only resemble them.
QString browserTree(const TestEnv &env)
{
    // The returned root has no trailing slash, while SelectedDrive is expected to end in one; the
    // tests therefore add "/" themselves when they build expected paths.
    env.writeFile("volume/opt/ie/iexplore.exe", "program");
    env.writeFile("volume/opt/decoy/opera.txt", "not a program");
    env.writeFile("volume/opt/decoy/iexplore.exe.bak", "not a program");
    env.writeFile("volume/usr/bin/opera", "program");
    return env.scratch() + "/volume";
}

} // namespace

// Qt Test calls this after every test function and every data row, including failed ones, so a
// fake volume list or a chosen drive can't leak into the next run.
void TestFrmOptionsTools::cleanup()
{
    Volumes::setOverride({});
    SelectedDrive.clear();
}

void TestFrmOptionsTools::schemeFillsTheBoxes_data()
{
    QTest::addColumn<QString>("name");
    for (const char *n : {"Dreamweaver", "FrontPage", "GoLive", "Hot Dog", "HoTMetaL PRO", "Tarnel HTML",
                          "Visual Basic", "Visual Studio.net"})
        QTest::newRow(n) << QString(n);
}

void TestFrmOptionsTools::schemeFillsTheBoxes()
{
    QFETCH(QString, name);
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    clickNode(dlg, "Colors");
    QVERIFY(dlg->Combo1->isEnabled());
    // Index -1 means that no scheme is selected when the dialog opens; the boxes are not traced
    // back to a scheme name.
    QCOMPARE(dlg->Combo1->currentIndex(), -1);
    pickScheme(dlg, name);
    const EditorColorScheme *scheme = nullptr;
    for (const EditorColorScheme &s : EditorColorSchemes())
        if (name == QLatin1String(s.name))
            scheme = &s;
    // Stays null when a row names a scheme missing from the table, and stopping here avoids
    // dereferencing it below.
    QVERIFY(scheme);
    const std::array<quint32, 5> expected{scheme->background, scheme->tag, scheme->comment, scheme->table,
                                          scheme->special};
    QCOMPARE(boxColours(dlg), expected);
    QCOMPARE(dlg->Combo1->currentText(), name);
    // Nothing reaches the store before OK.
    QVERIFY(!SettingsStore::HasSetting(AppTitle(), "Colors", "Tag"));
    dlg->cmdCancel->click();
    QVERIFY(!SettingsStore::HasSetting(AppTitle(), "Colors", "Tag"));
}

// Follows colours from the boxes to the store, where they are kept as decimal text: 0xFF0000
// becomes "16711680" and 0x808000 becomes "8421376".
void TestFrmOptionsTools::schemeThenOkStoresDecimals()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    clickNode(dlg, "Colors");
    pickScheme(dlg, "Hot Dog");
    QCOMPARE(dlg->Color2->BackColor(), 0xFF0000u);
    QCOMPARE(dlg->Color4->BackColor(), 0xFF0000u);
    QCOMPARE(dlg->Color5->BackColor(), 0x808000u);
    // One box changed by hand after the scheme.
    prompts.expectColor(QColor(0x12, 0x34, 0x56));
    // A click on this label opens the colour prompt for the background. The answer must already be
    // queued, since the prompt is served during the click.
    QTest::mouseClick(dlg->Label3, Qt::LeftButton);
    dlg->cmdOk->click();
    // The QPointer turns null once the dialog is destroyed, which may need a turn of the event
    // loop, so the check polls instead of testing once.
    QTRY_VERIFY(!dlg);
    QCOMPARE(GetSetting("Colors", "Tag"), QString("16711680"));
    QCOMPARE(GetSetting("Colors", "Table"), QString("16711680"));
    QCOMPARE(GetSetting("Colors", "Special"), QString("8421376"));
    QCOMPARE(GetSetting("Colors", "Comment"), QString("8421504"));
    // Red 0x12 lands in the lowest byte and blue 0x56 in the highest, so QColor(0x12, 0x34, 0x56)
    // is stored as 0x563412, decimal 5649426.
    QCOMPARE(GetSetting("Colors", "Background"), QString::number(0x563412));
}

// Cancelling the question must leave three things alone: the stored value, the keys the reset
// would otherwise create, and text typed in the dialog but not yet saved.
void TestFrmOptionsTools::resetSettingsCancelled()
{
    TestEnv env;
    ScriptedPrompts prompts;
    SaveSetting("Auto", "RefreshNumber", "750");
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    clickNode(dlg, "Reset Settings");
    dlg->Text5->setText("typed");
    prompts.expectMessage(MsgResult::Cancel, "Are you sure?");
    QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.messages(), QStringList{"Are you sure?"});
    QCOMPARE(GetSetting("Auto", "RefreshNumber"), QString("750"));
    QVERIFY(!SettingsStore::HasSetting(AppTitle(), "Auto", "Save"));
    // The local host address is kept under a separate application name, so checking AppTitle()
    // alone would miss a write there.
    QVERIFY(!SettingsStore::HasSetting(LocalHostAppName(), "Settings", "LocalHost"));
    QCOMPARE(dlg->Text1->text(), QString("750"));
    QCOMPARE(dlg->Text5->text(), QString("typed"));
    dlg->cmdCancel->click();
}

// Covers a confirmed reset from start to end: the seeded values differ from the defaults, so a
// control that still shows its old value is noticed. Settings/Value is the exception, as its 900
// has to survive.
void TestFrmOptionsTools::resetSettings()
{
    TestEnv env;
    ScriptedPrompts prompts;
    SaveSetting("Settings", "Value", "900");
    SaveSetting("Browser1", "Name", "Old");
    SaveSetting("Colors", "Special", "255");
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    QCOMPARE(dlg->TreeView1->topLevelItemCount(), 3);
    clickNode(dlg, "Integrated Browser");
    QCOMPARE(dlg->Pages->currentWidget(), dlg->Refresher);
    // A colour-picker choice made in the dialog outlives the reset's reload.
    dlg->Option17->setChecked(true);
    QVERIFY(dlg->Check3->isChecked());

    prompts.expectMessage(MsgResult::Ok, "Are you sure?").expectMessage(MsgResult::Ok, "Reset complete!");
    // The reset button's page is not in front here, so click() is used; it needs no visible
    // widget, unlike a simulated mouse click. This lets the test check that the reset leaves the
    // current page showing.
    dlg->Command1->click();
    QVERIFY(prompts.allAnswered());
    QVERIFY(dlg);
    QVERIFY(!dlg->state()->ResetReload);

    // The page in front, its title and the whole tree stay.
    QCOMPARE(dlg->Pages->currentWidget(), dlg->Refresher);
    QCOMPARE(dlg->Status->text(), QString("Integrated Browser"));
    QCOMPARE(dlg->TreeView1->topLevelItemCount(), 3);
    // Counts the top-level entries plus their direct children: 3 + 13 = 16. A reload that added
    // its nodes to the old ones would raise the total.
    int nodes = 0;
    for (int i = 0; i < 3; ++i)
        nodes += 1 + dlg->TreeView1->topLevelItem(i)->childCount();
    QCOMPARE(nodes, 16);
    // The controls show what the reset wrote.
    QCOMPARE(dlg->Text1->text(), QString("200"));
    QVERIFY(!dlg->Check3->isChecked());
    QCOMPARE(dlg->Text13->text(), QString("http://localhost/"));
    QCOMPARE(dlg->Text2->text(), QString("150"));
    QCOMPARE(dlg->Text3->text(), QString("700"));
    QVERIFY(dlg->Check7->isChecked());
    QCOMPARE(dlg->Text5->text(), QString());
    QCOMPARE(dlg->Color5->BackColor(), 0x404040u);
    QCOMPARE(dlg->Text12->text(), QString("900"));
    // The option was set before the reset but never saved: it stays checked here, while
    // Settings/Color is still absent from the store below.
    QVERIFY(dlg->Option17->isChecked());
    // The "absent" default separates a key holding an empty string from a missing key. The reset
    // has to leave Browser1/Name present and empty.
    QCOMPARE(GetSetting("Browser1", "Name", "absent"), QString());
    QCOMPARE(SettingsStore::GetSetting(LocalHostAppName(), "Settings", "LocalHost"), QString("http://localhost/"));
    QCOMPARE(GetSetting("Settings", "Color", "absent"), QString("absent"));

    // The program's own scheme is the reset colours: picking it changes no box.
    const auto before = boxColours(dlg);
    pickScheme(dlg, "Tarnel HTML");
    QCOMPARE(boxColours(dlg), before);

    // Closed with Cancel, the reset values stay; the next opening has its whole tree.
    dlg->cmdCancel->click();
    QTRY_VERIFY(!dlg);
    QCOMPARE(GetSetting("Auto", "RefreshNumber"), QString("200"));
    // A fresh dialog reads the store again, which shows that the reset values were written at once
    // and did not depend on OK.
    QPointer<frmOptions> again = openDialog(main);
    QCOMPARE(again->TreeView1->topLevelItemCount(), 3);
    QCOMPARE(again->Text1->text(), QString("200"));
    again->cmdCancel->click();
}

// The first click deletes the file and the second finds nothing to delete, so the same button has
// to give two different messages in this order.
void TestFrmOptionsTools::resetFilelistTwice()
{
    TestEnv env;
    ScriptedPrompts prompts;
    QFile f(ProgramFolder::path() + "/Files.dat");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("http://example.org/\r\nimages/a.png\r\n");
    // Closing flushes the text and releases the file before the dialog is asked to delete it.
    f.close();
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    clickNode(dlg, "Reset Settings");
    prompts.expectMessage(MsgResult::Ok, "File successfully deleted")
        .expectMessage(MsgResult::Ok, "Can't find the filelist...");
    QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    QVERIFY(!QFile::exists(ProgramFolder::path() + "/Files.dat"));
    QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.messages(), QStringList({"File successfully deleted", "Can't find the filelist..."}));
    dlg->cmdCancel->click();
}

void TestFrmOptionsTools::resetRecentDocuments()
{
    TestEnv env;
    ScriptedPrompts prompts;
    const QString page = env.writeFile("site/page.html", "<html></html>");
    SaveSetting("Recent", "Recent1", page);
    SaveSetting("Recent", "Recent2", env.writeFile("site/other.html", "<p>"));
    frmMain main;
    // Fills the list from the two seeded entries, so the later check that they are gone compares
    // against a list built with them.
    main.RefreshOpenList();
    QVERIFY(main.List1->count() > 3);
    QPointer<frmOptions> dlg = openDialog(main);
    clickNode(dlg, "Reset Settings");
    QTest::mouseClick(dlg->Command3, Qt::LeftButton);
    // No question and no message.
    QVERIFY(prompts.asked().isEmpty());
    // Only Recent1 and Recent2 were seeded, yet all four keys must exist afterwards: the reset
    // writes empty strings and does not remove the keys.
    for (int n = 1; n <= 4; ++n) {
        const QString key = QString("Recent%1").arg(n);
        QVERIFY2(SettingsStore::HasSetting(AppTitle(), "Recent", key), qPrintable(key));
        QCOMPARE(GetSetting("Recent", key, "absent"), QString());
    }
    // The New Document list holds its fixed entries and no recent document.
    QStringList items;
    // The test does not call RefreshOpenList() again, so the button itself has to bring the main
    // window's list up to date.
    for (int i = 0; i < main.List1->count(); ++i)
        items << main.List1->item(i)->text();
    QVERIFY(items.contains("Open Document"));
    QVERIFY(items.contains("------------"));
    QCOMPARE(items.indexOf("Open Document"), 0);
    QCOMPARE(items.last(), QString("------------"));
    for (const QString &item : items)
        QVERIFY2(!item.contains("page") && !item.contains("other"), qPrintable(item));
    dlg->cmdCancel->click();
}

// The button number is also the slot number: button 3 belongs to slot 3, which is index 2 in the
// arrays of browse(). The expected name depends on the file name, whatever its case and with or
// without an ending; an unknown program leaves the typed name in place.
void TestFrmOptionsTools::browse_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("capitals") << 1 << "/mnt/c/Program Files/Internet Explorer/IEXPLORE.EXE" << "Internet Explorer";
    QTest::newRow("no ending") << 2 << "/usr/bin/opera" << "Opera";
    QTest::newRow("netscape 6") << 3 << "/opt/netscape/netscp6.exe" << "Netscape 6";
    QTest::newRow("unknown keeps the name") << 4 << "/usr/bin/firefox" << "Typed name";
}

void TestFrmOptionsTools::browse()
{
    QFETCH(int, button);
    QFETCH(QString, file);
    QFETCH(QString, name);
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    clickNode(dlg, "Browserlist");
    QLineEdit *paths[4] = {dlg->Text4, dlg->Text6, dlg->Text8, dlg->Text10};
    QLineEdit *names[4] = {dlg->Text5, dlg->Text7, dlg->Text9, dlg->Text11};
    // Typed beforehand so that both outcomes can be seen: a known browser replaces this text, an
    // unknown one keeps it.
    names[button - 1]->setText("Typed name");
    prompts.expectOpenFile(file);
    QVERIFY(dlg->FButtons[button]->isEnabled());
    QTest::mouseClick(dlg->FButtons[button], Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.lastFileRequest.filter, QString("Programfiles (*.exe *.com);;All files (*)"));
    QCOMPARE(paths[button - 1]->text(), file);
    QCOMPARE(names[button - 1]->text(), name);
    // The other three paths must stay empty, which catches a button wired to the wrong slot.
    for (int i = 0; i < 4; ++i)
        if (i != button - 1)
            QVERIFY(paths[i]->text().isEmpty());
    // OK stores the slot, and the browser menu takes its name.
    dlg->cmdOk->click();
    QTRY_VERIFY(!dlg);
    QCOMPARE(GetSetting(QString("Browser%1").arg(button), "Path"), file);
    // Stored keys count from 1 and menu items from 0, so slot 4 is saved as Browser4 and appears
    // as menu item 3.
    QCOMPARE(main.menuItem("mnuBrowser", button - 1)->text(), name);
}

void TestFrmOptionsTools::browseCancelled()
{
    TestEnv env;
    ScriptedPrompts prompts;
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    clickNode(dlg, "Browserlist");
    // A file picked before does not come back at a later Cancel.
    prompts.expectOpenFile(QString("/usr/bin/opera")).expectOpenFile(std::nullopt);
    QTest::mouseClick(dlg->FButtons[1], Qt::LeftButton);
    dlg->Text6->setText("/typed/path");
    dlg->Text7->setText("Mine");
    QTest::mouseClick(dlg->FButtons[2], Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(dlg->Text6->text(), QString("/typed/path"));
    QCOMPARE(dlg->Text7->text(), QString("Mine"));
    dlg->cmdCancel->click();
}

// The numbers in the first column are indexes into FButtons. A path starting with "/" is expected
// unchanged, an empty one means the field is cleared, and anything else lies below the test
// volume.
void TestFrmOptionsTools::finder_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("path");   // relative to the volume; empty when none
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("found, slot 1") << 5 << false << "opt/ie/iexplore.exe" << "Internet Explorer" << "";
    QTest::newRow("found without ending, slot 2") << 13 << false << "usr/bin/opera" << "Opera" << "";
    QTest::newRow("not found, slot 3") << 9 << false << "" << "Kept" << "Can't find path to Netscape";
    QTest::newRow("prompt cancelled, slot 4") << 14 << true << "/old/path" << "Kept" << "";
}

void TestFrmOptionsTools::finder()
{
    QFETCH(int, button);
    QFETCH(bool, cancel);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, message);
    TestEnv env;
    ScriptedPrompts prompts;
    const QString volume = browserTree(env);
    Volumes::setOverride({{volume, "Test volume"}});
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    clickNode(dlg, "Browserlist");
    // The button groups don't follow slot order: up to 7 is slot 1, 8 to 10 slot 3, 11 to 13 slot
    // 2, and the rest slot 4. Button 13 thus gives index 1, and button 9 gives index 2.
    const int slot = button <= 7 ? 0 : button <= 10 ? 2 : button <= 13 ? 1 : 3;
    QLineEdit *paths[4] = {dlg->Text4, dlg->Text6, dlg->Text8, dlg->Text10};
    QLineEdit *names[4] = {dlg->Text5, dlg->Text7, dlg->Text9, dlg->Text11};
    // Old contents tell the outcomes apart: a failed search clears the path but keeps the name,
    // while a cancelled prompt keeps both.
    paths[slot]->setText("/old/path");
    names[slot]->setText("Kept");
    if (!message.isEmpty())
        prompts.expectMessage(MsgResult::Ok, message);
    QString prompt;
    // The lambda captures locals by reference, which works because the prompt opens and closes
    // within the click below, while they are still alive. The label is read before the button
    // press that ends the prompt.
    answerDrivePrompts({[&](frmDrive *d) {
        prompt = d->Label1->text();
        (cancel ? kCancel : kOk)(d);
    }});
    QTest::mouseClick(dlg->FButtons[button], Qt::LeftButton);
    QVERIFY(prompts.allAnswered());
    QVERIFY(prompt.startsWith("Tarnel need to know which drive"));
    // "opt/ie/iexplore.exe" is expected as the volume root, a slash and that path; "" and
    // "/old/path" are compared as they stand.
    QCOMPARE(paths[slot]->text(), path.isEmpty() || path.startsWith('/') ? path : volume + "/" + path);
    QCOMPARE(names[slot]->text(), name);
    // An empty SelectedDrive is how a cancelled prompt shows itself; after OK it holds the mount
    // path with a slash at the end.
    QCOMPARE(SelectedDrive, cancel ? QString() : volume + "/");
    QCOMPARE(dlg->Label51->text(), QString("Finished!"));
    QVERIFY(dlg->Timer2->isActive());
    dlg->cmdCancel->click();
}

// One click runs four searches, each with its own volume prompt. A search that finds nothing
// empties the slot it was aimed at, and the next search may then fill that same slot, so the final
// contents depend on the search order.
void TestFrmOptionsTools::searchAll()
{
    TestEnv env;
    ScriptedPrompts prompts; // any message would fail the test: Search all shows none
    const QString volume = browserTree(env);
    Volumes::setOverride({{volume, QString()}});
    frmMain main;
    QPointer<frmOptions> dlg = openDialog(main);
    clickNode(dlg, "Browserlist");
    dlg->Text9->setText("Third");
    QStringList statuses;
    // Runs while a prompt is open, the moment at which the status text names the current search
    // and SearchingAll is still set. Both have changed by the time the click returns.
    auto note = [&](frmDrive *d) {
        statuses << dlg->Label51->text();
        QVERIFY(dlg->state()->SearchingAll);
        kOk(d);
    };
    // Four acts are needed although the tree holds just two browsers, because the volume is asked
    // for before every search, whether or not it finds something.
    answerDrivePrompts({note, note, note, note});
    QTest::mouseClick(dlg->FButtons[17], Qt::LeftButton);
    QVERIFY(prompts.asked().isEmpty());
    QCOMPARE(statuses, QStringList({"Searching for Internet Explorer...", "Searching for Netscape...",
                                    "Searching for Opera...", "Searching for other browsers..."}));
    // Internet Explorer into slot 1; Netscape, not found, empties slot 2,
    // where Opera then goes; Mosaic, not found, empties slot 3 and keeps its name.
    QCOMPARE(dlg->Text4->text(), volume + "/opt/ie/iexplore.exe");
    QCOMPARE(dlg->Text5->text(), QString("Internet Explorer"));
    QCOMPARE(dlg->Text6->text(), volume + "/usr/bin/opera");
    QCOMPARE(dlg->Text7->text(), QString("Opera"));
    QCOMPARE(dlg->Text8->text(), QString());
    QCOMPARE(dlg->Text9->text(), QString("Third"));
    QCOMPARE(dlg->Text10->text(), QString());
    QVERIFY(!dlg->state()->SearchingAll);

    // "Finished!" arms the one-shot timer whose tick puts the status text back.
    QCOMPARE(dlg->Label51->text(), QString("Finished!"));
    QVERIFY(dlg->Timer2->isActive());
    QVERIFY(dlg->Timer2->isSingleShot());
    QCOMPARE(dlg->Timer2->interval(), 3000);
    // Calls the tick handler directly, so the test need not wait out the 3000 ms interval.
    dlg->Timer2_Timer();
    QCOMPARE(dlg->Label51->text(), QString("Search all browsers"));

    // Every prompt cancelled: no slot changes, and the search still finishes.
    answerDrivePrompts({kCancel, kCancel, kCancel, kCancel});
    // Slots 1 and 2 are still filled from the first round, so their unchanged paths show that a
    // cancelled search does not clear a slot the way an unsuccessful one does.
    QTest::mouseClick(dlg->FButtons[17], Qt::LeftButton);
    QCOMPARE(dlg->Text4->text(), volume + "/opt/ie/iexplore.exe");
    QCOMPARE(dlg->Text6->text(), volume + "/usr/bin/opera");
    QCOMPARE(dlg->Label51->text(), QString("Finished!"));
    QVERIFY(prompts.asked().isEmpty());
    dlg->cmdCancel->click();
}

void TestFrmOptionsTools::drivePromptEntries()
{
    TestEnv env;
    ScriptedPrompts prompts;
    // One volume without a label and one with: the first is listed by its path alone, the second
    // gets its label in square brackets.
    Volumes::setOverride({{"/", QString()}, {"/media/my disk", "Backup 2"}});
    frmDrive drive(nullptr);
    QCOMPARE(drive.windowTitle(), QString("Select Drive"));
    QCOMPARE(drive.Drive1->count(), 2);
    QCOMPARE(drive.Drive1->itemText(0), QString("/"));
    QCOMPARE(drive.Drive1->itemText(1), QString("/media/my disk [Backup 2]"));
    // The prompt lives on the stack and is used for three clicks in a row. Deleting it on close
    // would free memory that was never allocated on the heap, so this must be set before the first
    // click.
    drive.setAttribute(Qt::WA_DeleteOnClose, false);
    drive.Drive1->setCurrentIndex(1);
    drive.Command1->click();
    // The label part goes; a blank in the mount path stays.
    QCOMPARE(SelectedDrive, QString("/media/my disk/"));
    drive.Drive1->setCurrentIndex(0);
    drive.Command1->click();
    // The root already ends in a slash and must not get a second one, whereas "/media/my disk"
    // gains one.
    QCOMPARE(SelectedDrive, QString("/"));
    // Cancel has to wipe the "/" chosen just before; otherwise a caller would take the earlier
    // drive for a new answer.
    drive.Command2->click();
    QCOMPARE(SelectedDrive, QString());
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included at the
// end, where the full class definition is already known.
TARNEL_TEST_MAIN(TestFrmOptionsTools)
#include "tst_frmoptions_tools.moc"
