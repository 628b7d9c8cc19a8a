// File dialogs start in the active page's folder: the main window tells the prompt service that folder, and its shared open and save dialogs propose the last file's name there.
#include "document/tst_frmdocument_fixture.h"

#include <QTest>

class TestDialogFolder : public QObject
{
    Q_OBJECT
private slots:
    void folderOfTheActivePage();
    void sharedDialogsProposeTheLastNameInThePageFolder();
};

void TestDialogFolder::folderOfTheActivePage()
{
    DocumentFixture f;
    QVERIFY(Prompts::documentFolder().isEmpty());
    // An untitled page has no folder of its own.
    f.newDocument();
    QVERIFY(Prompts::documentFolder().isEmpty());
    const QString page = f.env.writeFile("site/page.html", "<p>x</p>");
    QVERIFY(f.main->OpenFileInNewDocument(page));
    QCOMPARE(Prompts::documentFolder(), f.env.scratch() + "/site");
    // Gone with the main window.
    f.main.reset();
    fMainForm = nullptr;
    QVERIFY(Prompts::documentFolder().isEmpty());
}

void TestDialogFolder::sharedDialogsProposeTheLastNameInThePageFolder()
{
    DocumentFixture f;
    const QString other = f.env.writeFile("elsewhere/last.html", "<p>last</p>");
    const QString page = f.env.writeFile("site/page.html", "<p>x</p>");
    // The last file opened lies elsewhere; then an untitled page is active:
    // the dialog offers the last file where it was.
    QVERIFY(f.main->OpenFileInNewDocument(other));
    f.newDocument();
    f.prompts.expectOpenFile(std::nullopt);
    f.main->OpenDoc();
    QCOMPARE(f.prompts.lastFileRequest.fileName, other);
    // With a titled page active, the dialog starts in its folder with the last name.
    QVERIFY(f.main->OpenFileInNewDocument(page));
    f.prompts.expectOpenFile(std::nullopt);
    f.main->OpenDoc();
    QCOMPARE(f.prompts.lastFileRequest.fileName, QString("page.html"));
    QCOMPARE(DialogStartPath(f.prompts.lastFileRequest, Prompts::documentFolder()), page);
    f.prompts.expectSaveFile(std::nullopt);
    f.main->mnuFileSaveAs_Click();
    QCOMPARE(DialogStartPath(f.prompts.lastFileRequest, Prompts::documentFolder()), page);
    QVERIFY(f.prompts.allAnswered());
}

TARNEL_TEST_MAIN(TestDialogFolder)
#include "tst_dialogfolder.moc"
