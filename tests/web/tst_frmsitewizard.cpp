// The site wizard on a real main window: page flow, list editing, New Folder, Finish and Exit.
#include "document/tst_frmdocument_fixture.h"
#include "support/childproperty.h"
#include "support/ordinaryuser.h"
#include "web/frmsitewizard.h"
#include "widgets/fbutton.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

// Clicks through the site wizard on a real main window and checks both the controls and the files
// left on disk. The folder page must be passed first, then the page list, then the page whose
// button reads Finish; after a good Finish that button becomes Exit, which opens the index page
// and closes the wizard. Dialog answers are queued in f.prompts before the click that raises them,
// and allAnswered() shows that none was left over. Folders lie in the fixture's scratch folder,
// and the wizard's deferred deletion is forced where a test must see it gone.
class TestFrmSiteWizard : public QObject
{
    Q_OBJECT
private slots:
    void opensOnTheFolderPage();
    void nextBackAndCaptions();
    void listEditing();
    void newFolder();
    void newFolderThroughAnotherUsersLink_data();
    void newFolderThroughAnotherUsersLink();
    void browse();
    void finishAndExit();
    void closeWhileFinishing();
    void emptyFolderIsRefused();
    void unwritableFolderKeepsFinish();
    void leavingTheFolderPage_data();
    void leavingTheFolderPage();
};

namespace {

// Goes the way a person does, by a double click on the main window's entry, and then looks the
// window up among those loaded. It gives null if no wizard was loaded.
frmSiteWizard *openWizard(DocumentFixture &f)
{
    f.main->List2_DblClick("New Site Wizard");
    return qobject_cast<frmSiteWizard *>(f.main->loadedWindow("frmSiteWizard"));
}

QStringList items(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Needs an existing folder in txtFolder beforehand, or the first click raises a prompt and stays
// on the folder page. A failed comparison here returns only from this helper, and the calling test
// goes on.
void toFinish(frmSiteWizard *w)
{
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(w->Command1->text(), QString("&Finish"));
}

const QStringList kDefault{"Index", "Products", "Contact", "Support", "Company"};

} // namespace

void TestFrmSiteWizard::opensOnTheFolderPage()
{
    DocumentFixture f;
    frmSiteWizard *w = openWizard(f);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QCOMPARE(w->windowTitle(), QString("Site wizard"));
    QCOMPARE(w->Pages->currentWidget(), w->Picture1[0]);
    QCOMPARE(ChildProperty(w, "Label1"), QString("Choose Folder"));
    QCOMPARE(ChildProperty(w, "Command4"), QString("&Cancel"));
    QCOMPARE(ChildProperty(w, "Command2"), QString("&Back"));
    QVERIFY(!w->Command2->isEnabled());
    QCOMPARE(w->Command1->text(), QString("&Next"));
    QVERIFY(w->txtFolder->text().isEmpty());
    QCOMPARE(items(w->List1), kDefault);
    QCOMPARE(w->List2->count(), 28);
    QCOMPARE(w->List2->item(0)->text(), QString("Books"));
    QCOMPARE(w->List2->item(27)->text(), QString("Winter"));
    QVERIFY(w->Check1->isChecked());
    QCOMPARE(w->Check1->text(), QString("Yes, I do"));
    QVERIFY(w->List3->count() == 0);
    // Opening again while the wizard is up gives the same window, not a second one.
    QCOMPARE(openWizard(f), w);
}

void TestFrmSiteWizard::nextBackAndCaptions()
{
    DocumentFixture f;
    frmSiteWizard *w = openWizard(f);
    // An existing folder lets Next pass without a question, so no prompts are queued in this test.
    w->txtFolder->setText(f.env.scratch());
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(w->Pages->currentWidget(), w->Picture1[1]);
    QVERIFY(w->Command2->isEnabled());
    QCOMPARE(w->Command1->text(), QString("&Next"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(w->Pages->currentWidget(), w->Picture1[2]);
    QCOMPARE(w->Command1->text(), QString("&Finish"));
    // Going back from the last page must also undo the Finish caption.
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QCOMPARE(w->Command1->text(), QString("&Next"));
    QCOMPARE(w->Pages->currentWidget(), w->Picture1[1]);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QCOMPARE(w->page(), 0);
    QVERIFY(!w->Command2->isEnabled());
    // The header stays the same on every page.
    QCOMPARE(w->Label1->text(), QString("Choose Folder"));
}

void TestFrmSiteWizard::listEditing()
{
    DocumentFixture f;
    frmSiteWizard *w = openWizard(f);
    // A click on a candidate copies it to the edit box; "<" puts it above the selection.
    w->List2->setCurrentRow(5);
    // The click goes to the viewport, which receives a list's mouse events, at the centre of row
    // 5.
    QTest::mouseClick(w->List2->viewport(), Qt::LeftButton, {},
                      w->List2->visualItemRect(w->List2->item(5)).center());
    QCOMPARE(w->Text1->text(), QString("Download"));
    // Row 2 is "Contact", so the new name takes row 2 and "Contact" moves to row 3.
    w->List1->setCurrentRow(2);
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    QCOMPARE(items(w->List1), QStringList({"Index", "Products", "Download", "Contact", "Support", "Company"}));
    // Without a selection the name goes first.
    w->List1->setCurrentRow(-1);
    w->Text1->setText("My Page");
    QTest::mouseClick(w->Command5, Qt::LeftButton);
    QCOMPARE(items(w->List1).first(), QString("My Page"));
    // Moves at both ends do nothing.
    w->List1->setCurrentRow(0);
    QTest::mouseClick(w->Command8, Qt::LeftButton);
    QCOMPARE(items(w->List1).first(), QString("My Page"));
    // "<My Page>" moves from row 0 to row 1, and the selection must go with it so that a further
    // click moves the same entry.
    QTest::mouseClick(w->Command7, Qt::LeftButton);
    QCOMPARE(items(w->List1).mid(0, 2), QStringList({"Index", "My Page"}));
    QCOMPARE(w->List1->currentRow(), 1);
    // The list has seven entries now, with "Company" last at row 6. Moving down leaves it there;
    // moving up puts it at row 5, with "Support" after it.
    w->List1->setCurrentRow(w->List1->count() - 1);
    QTest::mouseClick(w->Command7, Qt::LeftButton);
    QCOMPARE(items(w->List1).last(), QString("Company"));
    QTest::mouseClick(w->Command8, Qt::LeftButton);
    QCOMPARE(items(w->List1).mid(5), QStringList({"Company", "Support"}));
    QCOMPARE(w->List1->currentRow(), 5);
    // ">" removes the selection and selects the one above; with no candidate
    // selected it first picks "Books".
    w->List2->setCurrentRow(-1);
    // "Company" is still selected at row 5, so it is the entry removed, and the selection falls to
    // row 4, "Contact".
    QTest::mouseClick(w->Command6, Qt::LeftButton);
    QCOMPARE(items(w->List1), QStringList({"Index", "My Page", "Products", "Download", "Contact", "Support"}));
    QCOMPARE(w->List1->currentRow(), 4);
    QCOMPARE(w->Text1->text(), QString("Books"));
    w->List1->setCurrentRow(0);
    // Nothing stands above row 0, so removing it leaves no selection (-1), although the list still
    // has entries.
    QTest::mouseClick(w->Command6, Qt::LeftButton);
    QCOMPARE(items(w->List1).first(), QString("My Page"));
    QCOMPARE(w->List1->currentRow(), -1);
    // The candidates never change.
    QCOMPARE(w->List2->count(), 28);
}

void TestFrmSiteWizard::newFolder()
{
    DocumentFixture f;
    frmSiteWizard *w = openWizard(f);
    w->txtFolder->setText(f.env.scratch());
    f.prompts.expectInput(QString("Site"));
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    // The name is joined to the folder in the box, and on success the box moves on to the new
    // folder.
    QCOMPARE(f.prompts.asked().last().text, QString("Type the folder name"));
    QVERIFY(QFileInfo(f.env.scratch() + "/Site").isDir());
    QCOMPARE(w->txtFolder->text(), f.env.scratch() + "/Site");

    // An existing folder, and a cancelled name, give the stop message and keep the box.
    w->txtFolder->setText(f.env.scratch() + "/");
    // The box ends in a slash here, and the first message shows the joined path with a single one.
    // A cancelled input counts as an empty name, which leaves just the folder and its slash in the
    // second message.
    f.prompts.expectInput(QString("Site")).expectMessage(MsgResult::Ok);
    f.prompts.expectInput(std::nullopt).expectMessage(MsgResult::Ok);
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.messages(), QStringList({"Can't create folder '" + f.env.scratch() + "/Site'",
                                                "Can't create folder '" + f.env.scratch() + "/'"}));
    QCOMPARE(w->txtFolder->text(), f.env.scratch() + "/");
}

// A folder on the way that another user made a link: the new folder (New
// Folder, or one offered for a missing name) is asked about, and No makes
// nothing where it leads; the person's own link is followed.
void TestFrmSiteWizard::newFolderThroughAnotherUsersLink_data()
{
    QTest::addColumn<bool>("newFolderButton");
    QTest::addColumn<bool>("othersLink");
    QTest::newRow("New Folder, another user's link") << true << true;
    QTest::newRow("a missing folder made, another user's link") << false << true;
    QTest::newRow("New Folder, the person's own link") << true << false;
}

void TestFrmSiteWizard::newFolderThroughAnotherUsersLink()
{
    QFETCH(bool, newFolderButton);
    QFETCH(bool, othersLink);
    const TestUsers u = TestUsers::make();
    // Giving a link to another user takes administrator rights, so those rows are skipped for an
    // ordinary user; the row with the person's own link still runs.
    if (othersLink && !u.administrator)
        QSKIP("Another user's link is made as the administrator: run the test as root.");
    DocumentFixture f;
    const QString victim = f.env.scratch() + "/victim";
    const QString sub = f.env.scratch() + "/sub";
    QVERIFY(QDir().mkpath(victim));
    QCOMPARE(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(sub).constData()), 0);
    // lchown changes the owner of the link itself; chown would follow it and change the folder it
    // leads to.
    if (othersLink)
        QCOMPARE(lchown(QFile::encodeName(sub).constData(), u.other, gid_t(u.other)), 0);
    frmSiteWizard *w = openWizard(f);
    const QString made = sub + "/Site";
    // New Folder starts at the link and asks for the name "Site", while Next starts with the whole
    // missing path and offers to create it. Both aim at the same folder behind the link.
    w->txtFolder->setText(newFolderButton ? sub : made);
    if (newFolderButton)
        f.prompts.expectInput(QString("Site"));
    else
        f.prompts.expectMessage(MsgResult::Yes, "does not exist. Do you want to create it?");
    // Expected after the name or the create question. It names the link, the wanted path and where
    // the link leads, so the person can judge before answering.
    if (othersLink)
        f.prompts.expectMessage(MsgResult::No, "The folder '" + sub + "' on the way to '" + made + "' is a link to '"
                                                   + victim + "', made by another user");
    QTest::mouseClick(newFolderButton ? w->Command3 : w->Command1, Qt::LeftButton);
    QVERIFY2(f.prompts.allAnswered(), qPrintable(f.prompts.messages().join("\n")));
    // Looked up under the link's real target: "Site" must exist there for the person's own link
    // and must not after No to another user's.
    QCOMPARE(QFileInfo(victim + "/Site").isDir(), !othersLink);
}

void TestFrmSiteWizard::browse()
{
    DocumentFixture f;
    frmSiteWizard *w = openWizard(f);
    // Two answers are queued, a chosen folder and then a cancel; the second click must leave the
    // first choice in the box.
    f.prompts.expectFolder(f.env.scratch()).expectFolder(std::nullopt);
    QTest::mouseClick(w->FButton1, Qt::LeftButton);
    QCOMPARE(f.prompts.asked().last().text, QString("Select folder:"));
    QCOMPARE(w->txtFolder->text(), f.env.scratch());
    QTest::mouseClick(w->FButton1, Qt::LeftButton);
    QCOMPARE(w->txtFolder->text(), f.env.scratch());
    QVERIFY(f.prompts.allAnswered());
}

void TestFrmSiteWizard::finishAndExit()
{
    DocumentFixture f;
    frmSiteWizard *w = openWizard(f);
    const QString folder = f.env.scratch() + "/Vacation";
    QVERIFY(QDir().mkpath(folder));
    w->txtFolder->setText(folder);
    toFinish(w);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(w->Command1->text(), QString("&Exit"));
    QCOMPARE(w->Pages->currentWidget(), w->Picture2);
    QVERIFY(w->Command1->isEnabled() && w->Command2->isEnabled() && w->Command4->isEnabled());
    // The five default names give one .html file each, and Style.css makes six.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             QStringList({"Company.html", "Contact.html", "Index.html", "Products.html", "Style.css",
                          "Support.html"}));
    // Five pages with two lines each make 10. "Company", the last entry at row 4, is written first
    // and counted as (4/4), and the count runs down to (0/4) for the entry at row 0.
    QCOMPARE(w->List3->count(), 10);
    QCOMPARE(w->List3->item(0)->text(), "Building '" + folder + "/Company.html'");
    QCOMPARE(w->List3->item(1)->text(), QString("(4/4)"));
    QCOMPARE(w->List3->item(9)->text(), QString("(0/4)"));
    // Finish only writes files; the index page is opened by Exit further down.
    QCOMPARE(f.openCount(), 0);

    // Brings the New Document layer to the front first, so that finding it hidden later is due to
    // Exit, which shows the Project layer instead.
    f.main->bringLayerToFront("NewDocument", "New Document");
    QPointer<frmSiteWizard> guard = w;
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(f.openCount(), 1);
    frmDocument *doc = f.main->ActiveForm();
    QCOMPARE(doc->Caption(), folder + "/Index.html");
    QCOMPARE(doc->rtfText->Text().toUtf8(), TestEnv::readFile(folder + "/Index.html"));
    QVERIFY(!doc->isModified());
    auto *project = f.main->findChild<QFrame *>("Project");
    QVERIFY(project);
    QVERIFY(!project->isHidden());
    auto *newDocument = f.main->findChild<QFrame *>("NewDocument");
    QVERIFY(newDocument);
    QVERIFY(newDocument->isHidden());
    // deleteLater waits for an event loop that the test does not return to, so the pending
    // deletions are run here before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

// The close box while Finish writes the site (it lets window events through
// from its start): the window stays until the site is whole, then closes as
// asked for.
void TestFrmSiteWizard::closeWhileFinishing()
{
    DocumentFixture f;
    QPointer<frmSiteWizard> w = openWizard(f);
    const QString folder = f.env.scratch() + "/Vacation";
    QVERIFY(QDir().mkpath(folder));
    w->txtFolder->setText(folder);
    toFinish(w);
    QVERIFY(w->Label8->isHidden());
    bool stayed = false;
    QString told;
    // The zero timer is set before the click and fires when Finish lets events through, that is,
    // in the middle of the writing. The lambda holds references to locals, which outlive it
    // because the click returns only after Finish. If it never fired, stayed would remain false
    // and the test would fail.
    QTimer::singleShot(0, w, [&] {
        w->close();
        stayed = w->isVisible();
        // Said on the wizard itself, where the person looks: not a box in the way.
        told = w->Label8->isVisible() ? w->Label8->text() : QString();
    });
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QVERIFY(stayed);
    QCOMPARE(told, QString("The site is being written: the wizard cannot close until it is done."));
    QCOMPARE(w->Label8->text(), QString("Finish is done: the wizard can be closed now."));
    QVERIFY(w->Label8->isVisible());
    QCOMPARE(w->Command1->text(), QString("&Exit"));
    // Five pages and the style sheet: the refused close did not cut the writing short.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 6);
    // With the writing done, the same request is now accepted, and the wizard is deleted once its
    // deferred deletion runs.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
}

void TestFrmSiteWizard::emptyFolderIsRefused()
{
    DocumentFixture f;
    frmSiteWizard *w = openWizard(f);
    w->txtFolder->setText(f.env.scratch());
    toFinish(w);
    // Emptied after the folder page: Finish still refuses it.
    w->txtFolder->clear();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(w->Command1->text(), QString("&Finish"));
    // The refusal is one line in the log list, and its wording is left open here. The button stays
    // on Finish and enabled, so the person can try again.
    QCOMPARE(w->List3->count(), 1);
    QVERIFY(!w->List3->item(0)->text().isEmpty());
    QVERIFY(w->Command1->isEnabled());
}

void TestFrmSiteWizard::unwritableFolderKeepsFinish()
{
    DocumentFixture f;
    frmSiteWizard *w = openWizard(f);
    // "plain" is a file, so no folder "plain/site" can exist under it and writing there is bound
    // to fail.
    const QString file = f.env.writeFile("plain", "x");
    w->txtFolder->setText(f.env.scratch());
    toFinish(w);
    // Set after the folder page has been passed, so its check does not see this path and the
    // failure comes from Finish itself.
    w->txtFolder->setText(file + "/site");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(w->Command1->text(), QString("&Finish"));
    // A single line in the list: the run stops with one report naming the folder, not one for each
    // page.
    QCOMPARE(w->List3->count(), 1);
    QVERIFY(w->List3->item(0)->text().contains(file + "/site"));
    // With the folder put right, a second Finish writes the site.
    const QString folder = f.env.scratch() + "/ok";
    QVERIFY(QDir().mkpath(folder));
    w->txtFolder->setText(folder);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(w->Command1->text(), QString("&Exit"));
    QVERIFY(QFile::exists(folder + "/Index.html"));
}

void TestFrmSiteWizard::leavingTheFolderPage_data()
{
    QTest::addColumn<QString>("folder"); // relative to the scratch folder; "-" empty
    QTest::addColumn<int>("answer");     // to the create question: 0 none asked, 1 Yes, 2 No
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("created");

    QTest::newRow("existing folder") << "site" << 0 << "" << true << false;
    QTest::newRow("empty box") << "-" << 0 << "Please choose the folder" << false << false;
    // Both "new" and "new/site" are missing, so a Yes has to create the whole path and not just
    // its last folder.
    QTest::newRow("missing, created") << "new/site" << 1 << "does not exist. Do you want to create it?" << true
                                      << true;
    QTest::newRow("missing, not created") << "new/site" << 2 << "does not exist" << false << false;
    QTest::newRow("a file") << "plain" << 0 << "is a file, not a folder" << false << false;
    // Yes is answered, but "plain" is a file, so creation fails; the second message this brings is
    // queued in the test body.
    QTest::newRow("missing under a file") << "plain/site" << 1 << "does not exist" << false << false;
}

void TestFrmSiteWizard::leavingTheFolderPage()
{
    QFETCH(QString, folder);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, goesOn);
    QFETCH(bool, created);
    DocumentFixture f;
    QVERIFY(QDir().mkpath(f.env.scratch() + "/site"));
    f.env.writeFile("plain", "x");
    frmSiteWizard *w = openWizard(f);
    const QString path = folder == "-" ? QString() : f.env.scratch() + "/" + folder;
    w->txtFolder->setText(path);
    // A non-zero answer means a question, a message without one is a notice closed with OK, and an
    // empty message means that no prompt may come up.
    if (answer)
        f.prompts.expectMessage(answer == 1 ? MsgResult::Yes : MsgResult::No, message);
    else if (!message.isEmpty())
        f.prompts.expectMessage(MsgResult::Ok, message);
    if (folder == "plain/site")
        f.prompts.expectMessage(MsgResult::Ok, "Can't create folder '" + path + "'");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(w->page(), goesOn ? 1 : 0);
    QCOMPARE(w->Pages->currentWidget(), w->Picture1[goesOn ? 1 : 0]);
    QCOMPARE(w->Command2->isEnabled(), goesOn);
    // Checked just where creation was offered: the "existing folder" row has created as false
    // although its folder is there from the start.
    if (answer)
        QCOMPARE(QFileInfo(path).isDir(), created);
    // The box keeps what the person typed.
    QCOMPARE(w->txtFolder->text(), path);
    if (!goesOn)
        return;
    // Past the folder page the site is written without a word about the folder.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    // The click before this one goes from the page list to the last page, and this one is Finish.
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(w->Command1->text(), QString("&Exit"));
    QVERIFY(QFile::exists(path + "/Index.html"));
    QVERIFY(f.prompts.allAnswered());
}

TARNEL_TEST_MAIN(TestFrmSiteWizard)
#include "tst_frmsitewizard.moc"
