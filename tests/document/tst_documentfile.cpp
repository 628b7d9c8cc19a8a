// A document's own file: its saves write the file it read or last wrote and no other, a link put at its place is refused with where it leads, another program's file there is asked about, and a save that ended half way is offered back when the page is opened.
#include "platform/atomicfile.h"
#include "platform/interruptedsaves.h"
#include "platform/intervaltimer.h"
#include "tst_frmdocument_fixture.h"

#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

class TestDocumentFile : public QObject
{
    Q_OBJECT
private slots:
    void linkAtItsPlaceIsRefused_data();
    void linkAtItsPlaceIsRefused();
    void anotherFileAtItsNameIsAsked_data();
    void anotherFileAtItsNameIsAsked();
    void openedThroughALink();
    void autoSaveLeavesALinkAlone();
    void interruptedSaveOfferedAtOpen_data();
    void interruptedSaveOfferedAtOpen();
};

namespace {

bool swapForLink(const QString &path, const QString &target)
{
    const QByteArray swap = QFile::encodeName(path + ".swap");
    return symlink(QFile::encodeName(target).constData(), swap.constData()) == 0
        && rename(swap.constData(), QFile::encodeName(path).constData()) == 0;
}

// Another program puts a file of its own at path, as a save by renaming does.
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path + ".theirs");
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(path).constData()) == 0;
}

void edit(frmDocument *doc, const QString &text)
{
    doc->rtfText->setSelStart(0);
    doc->rtfText->setSelText(text);
}

} // namespace

// A link put at the page's place (or at a folder's on the way) since it was
// opened: Save writes nothing, asks nothing about another program's change,
// and names where the link leads; Save As still saves under a new name.
void TestDocumentFile::linkAtItsPlaceIsRefused_data()
{
    QTest::addColumn<bool>("folder");
    QTest::newRow("a link at the page's name") << false;
    QTest::newRow("a link at a folder on the way") << true;
}

void TestDocumentFile::linkAtItsPlaceIsRefused()
{
    QFETCH(bool, folder);
    DocumentFixture f;
    const QString page = f.fixture("page.html", "site/page.html");
    const QString own = f.env.writeFile("bashrc", "the person's own");
    const QString elsewhere = f.env.scratch() + "/elsewhere";
    f.env.writeFile("elsewhere/page.html", "not the page");
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    QVERIFY(doc);
    edit(doc, "<!-- mine -->");

    const QString site = f.env.scratch() + "/site";
    if (folder) {
        QCOMPARE(rename(QFile::encodeName(site).constData(), QFile::encodeName(site + ".old").constData()), 0);
        QCOMPARE(symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(site).constData()), 0);
    } else {
        QVERIFY(swapForLink(page, own));
    }
    const QString told = folder ? QStringLiteral("The folder '%1' is now a link to '%2'.").arg(site, elsewhere)
                                : QStringLiteral("'%1' is now a link to '%2'.").arg(page, own);
    f.prompts.expectMessage(MsgResult::Ok, "Can't save '" + page + "'\n\n" + told);
    f.main->mnuFileSave_Click();
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.messages().size(), 1);
    QVERIFY(f.prompts.messages()[0].contains("Use Save As"));
    QCOMPARE(TestEnv::readFile(own), QByteArray("the person's own"));
    QCOMPARE(TestEnv::readFile(elsewhere + "/page.html"), QByteArray("not the page"));
    QCOMPARE(doc->Modyfied->text(), QString("1"));
    QCOMPARE(doc->Caption(), page);

    // Save As under a name the person picks still saves.
    const QString named = f.env.scratch() + "/saved.html";
    f.prompts.expectSaveFile(named);
    f.main->mnuFileSaveAs_Click();
    QVERIFY(f.prompts.allAnswered());
    QVERIFY(TestEnv::readFile(named).startsWith("<!-- mine -->"));
    QCOMPARE(doc->Caption(), named);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    QCOMPARE(TestEnv::readFile(own), QByteArray("the person's own"));
}

// Another program put a file of its own at the page's name: the save asks as
// for any change of another program's. No keeps theirs; Yes writes the page
// in its place, and a later save asks nothing more.
void TestDocumentFile::anotherFileAtItsNameIsAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No") << int(MsgResult::No);
    QTest::newRow("Yes") << int(MsgResult::Yes);
}

void TestDocumentFile::anotherFileAtItsNameIsAsked()
{
    QFETCH(int, answer);
    DocumentFixture f;
    const QString page = f.fixture("page.html", "site/page.html");
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    QVERIFY(doc);
    edit(doc, "<!-- mine -->");
    QVERIFY(replaceFile(page, "theirs"));

    f.prompts.expectMessage(MsgResult(answer), "'" + page + "' has been changed by another program");
    f.main->mnuFileSave_Click();
    QVERIFY(f.prompts.allAnswered());
    if (MsgResult(answer) == MsgResult::No) {
        QCOMPARE(TestEnv::readFile(page), QByteArray("theirs"));
        QCOMPARE(doc->Modyfied->text(), QString("1"));
        return;
    }
    QVERIFY(TestEnv::readFile(page).startsWith("<!-- mine -->"));
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    const int asked = int(f.prompts.asked().size());
    edit(doc, "<!-- more -->");
    f.main->mnuFileSave_Click();
    QCOMPARE(int(f.prompts.asked().size()), asked);
    QVERIFY(TestEnv::readFile(page).startsWith("<!-- more --><!-- mine -->"));
}

// A page opened through a link is written to the file the link led to then,
// also once the link leads elsewhere; the link stays as it is.
void TestDocumentFile::openedThroughALink()
{
    DocumentFixture f;
    const QString real = f.fixture("page.html", "site/real.html");
    const QString other = f.env.writeFile("site/other.html", "another page");
    const QString alias = f.env.scratch() + "/site/alias.html";
    QCOMPARE(symlink("real.html", QFile::encodeName(alias).constData()), 0);
    frmDocument *doc = f.main->OpenFileInNewDocument(alias);
    QVERIFY(doc);
    QCOMPARE(doc->Caption(), alias);
    edit(doc, "<!-- one -->");
    f.main->mnuFileSave_Click();
    QVERIFY(TestEnv::readFile(real).startsWith("<!-- one -->"));

    QVERIFY(swapForLink(alias, "other.html"));
    edit(doc, "<!-- two -->");
    f.main->mnuFileSave_Click();
    QCOMPARE(f.prompts.messages(), QStringList());
    QVERIFY(TestEnv::readFile(real).startsWith("<!-- two --><!-- one -->"));
    QCOMPARE(TestEnv::readFile(other), QByteArray("another page"));
    QCOMPARE(QFileInfo(alias).symLinkTarget(), other);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
}

// Auto-save writes only the page as it was left: a link at its place is left
// to the person's own save, which says why it writes nothing.
void TestDocumentFile::autoSaveLeavesALinkAlone()
{
    DocumentFixture f;
    SaveSetting("Auto", "Save", "1");
    const QString page = f.fixture("page.html", "site/page.html");
    const QString own = f.env.writeFile("bashrc", "the person's own");
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    QVERIFY(doc);
    edit(doc, "<!-- auto -->");
    // A tick writes the page as it stands.
    doc->AutoSave->setInterval(1);
    QTRY_VERIFY(TestEnv::readFile(page).startsWith("<!-- auto -->"));
    QTRY_COMPARE(doc->AutoSave->Interval(), 60000);

    QVERIFY(swapForLink(page, own));
    edit(doc, "<!-- again -->");
    doc->AutoSave->setInterval(1);
    QTRY_COMPARE(doc->AutoSave->Interval(), 60000);
    QCOMPARE(TestEnv::readFile(own), QByteArray("the person's own"));
    QCOMPARE(f.prompts.messages(), QStringList());
    QCOMPARE(QFileInfo(page).symLinkTarget(), own);
}

// A page a save wrote over in place and never finished (the program killed):
// opening it tells the person and offers the copy of the page as it was.
// Yes puts it back and opens it; No opens the page as it is and removes the
// copy; Cancel opens it as it is and keeps both for another time.
void TestDocumentFile::interruptedSaveOfferedAtOpen_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(MsgResult::Yes);
    QTest::newRow("No") << int(MsgResult::No);
    QTest::newRow("Cancel") << int(MsgResult::Cancel);
}

void TestDocumentFile::interruptedSaveOfferedAtOpen()
{
    QFETCH(int, answer);
    DocumentFixture f;
    const QByteArray old = "<p>the page as it was</p>\n";
    const QByteArray damaged = "<p>half of the new one";
    const QString page = f.env.writeFile("site/page.html", damaged);
    struct stat st {};
    QCOMPARE(stat(QFile::encodeName(page).constData(), &st), 0);
    // What a killed save leaves: the copy of the old contents and its record.
    const QString folder = InterruptedSaves::folder();
    QVERIFY(QDir().mkpath(folder));
    const QString copy = folder + "/abcdefgh-page.html";
    const QString record = folder + "/abcdefgh.record";
    QVERIFY(AtomicFile::writeWhole(copy, old));
    QVERIFY(AtomicFile::writeWhole(record, InterruptedSaves::recordText(QFile::encodeName(page), "abcdefgh-page.html",
                                                                        {quint64(st.st_dev), quint64(st.st_ino)},
                                                                        old.size())
                                               + InterruptedSaves::writingMark()));

    f.prompts.expectMessage(MsgResult(answer), QStringLiteral("Tarnel was stopped while it was saving '%1', so the "
                                                              "page may now hold part of the new text and part of "
                                                              "the old.\n\nThe page as it was before that save is "
                                                              "kept in '%2'.").arg(page, copy));
    frmDocument *doc = f.main->OpenFileInNewDocument(page);
    QVERIFY(doc);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.lastMessageDefault, MsgDefault::Third);
    const bool back = MsgResult(answer) == MsgResult::Yes;
    QCOMPARE(TestEnv::readFile(page), back ? old : damaged);
    QCOMPARE(doc->rtfText->FileText().toUtf8(), back ? old : damaged);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    const bool kept = MsgResult(answer) == MsgResult::Cancel;
    QCOMPARE(QFileInfo::exists(copy), kept);
    QCOMPARE(QFileInfo::exists(record), kept);
    QCOMPARE(InterruptedSaves::pending().size(), kept ? 1 : 0);
}

TARNEL_TEST_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
