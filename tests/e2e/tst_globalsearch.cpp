// End to end on a real X server: Edit > Search > Global Search and Replace
// rewrites the pages of a folder, typed in by keyboard, and leaves the open
// document as it was.
#include "app/frmmain.h"
#include "commands/globalsearchpicture.h"
#include "commands/globalsearchwindow.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/atomicfile.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <atomic>

// Both tests write a small folder, open one of its pages, drive the modal search dialog from a
// callback and then compare the files on disk with the expected bytes. Answers to the folder
// prompt and the messages are queued before the click that brings them up. The second test also
// hooks into the file writer, so that a page changes between being read and being rewritten.
class TestGlobalSearchE2E : public QObject
{
    Q_OBJECT
private slots:
    void replaceAcrossFolder();
    void aPageChangedMeanwhileIsLeftAsItWas();
};

void TestGlobalSearchE2E::replaceAcrossFolder()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString open = env.writeFile("site/index.html", "<p>Python</p>\r\n");
    const QString real = CopyDocPage(env, "about.html", "site/about.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!real.isEmpty());
    // Read before the run, because the file itself is rewritten and the counts below need its old
    // content.
    const QByteArray realBefore = TestEnv::readFile(real);
    // Counted without regard to case, as the search typed as "PYTHON" is expected to replace
    // "Python" and "python" as well.
    const int hits = QString::fromUtf8(realBefore).count("python", Qt::CaseInsensitive);
    QVERIFY(hits > 0);
    const QString folder = env.scratch() + "/site";

    frmMain main;
    QVERIFY(StartOnPage(main, open));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    const QString shown = doc->rtfText->Text();

    bool ran = false;
    whenModalOpens<frmGlobalSearch>([&](frmGlobalSearch *dlg) {
        // The keys go to whichever widget has the focus, so typing must wait until the search box
        // has it.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg->txtContaining), kEventWait);
        QTest::keyClicks(QApplication::focusWidget(), "PYTHON");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "Snake");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dlg->txtFolder));
        prompts.expectFolder(folder);
        QTest::mouseClick(dlg->Image1, Qt::LeftButton);
        QCOMPARE(dlg->txtFolder->text(), folder);
        QTRY_VERIFY(dlg->cmdStart->isEnabled());
        // Two files, because the open page holds the word once and the copied page at least once.
        prompts.expectMessage(MsgResult::Ok, "PYTHON replaced in 2 files ");
        QTest::mouseClick(dlg->cmdStart, Qt::LeftButton);
        QVERIFY(prompts.allAnswered());
        QTest::mouseClick(dlg->Image3, Qt::LeftButton);
        QVERIFY(dlg->List1->isVisible());
        QCOMPARE(dlg->List1->item(dlg->List1->count() - 1)->text(), QString("Text in 2 files"));
        ran = true;
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    main.menuItem("mnuEditSearchandReplace")->trigger();
    QTRY_VERIFY(ran);

    QCOMPARE(TestEnv::readFile(open), QByteArray("<p>Snake</p>\r\n"));
    const QString after = QString::fromUtf8(TestEnv::readFile(real));
    QCOMPARE(after.count("python", Qt::CaseInsensitive), 0);
    // The page may already hold the new word: with 12 hits and 1 earlier "Snake", 13 are expected.
    QCOMPARE(after.count("Snake"), hits + QString::fromUtf8(realBefore).count("Snake"));
    // The open document keeps the text it had.
    QCOMPARE(doc->rtfText->Text(), shown);
    fMainForm = nullptr;
}

// While the replace runs, the person's other editor saves the page it is
// about to rewrite (its new text written into the file after the run read
// it): the page keeps the other editor's text, and the message and the
// report say so.
void TestGlobalSearchE2E::aPageChangedMeanwhileIsLeftAsItWas()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    const QString open = env.writeFile("site/index.html", "<p>Home</p>\r\n");
    const QString other = env.writeFile("site/other.html", "<p>python here</p>\n");
    const QByteArray theirs = "<p>python, and what the other editor wrote</p>\n";
    const QString folder = env.scratch() + "/site";

    // The other editor writes the moment the run's writer has looked at the
    // file (after the run read it).
    std::atomic<bool> written = false;
    auto otherEditorSaves = [&](AtomicFile::Moment now) {
        // Acts at the Checked moment and stops once the full text has been written. A failed open
        // or a short write leaves the flag false, so the final check on it fails if no later
        // attempt succeeds.
        if (now != AtomicFile::Moment::Checked || written)
            return;
        QFile f(other);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            written = f.write(theirs) == theirs.size();
    };
    // The hook refers to locals of this test, so it must be gone before they are. Declared after
    // them, the guard runs before they are destroyed, also when a check returns early.
    const auto unhook = qScopeGuard([] { AtomicFile::setTestHook({}); });

    frmMain main;
    QVERIFY(StartOnPage(main, open));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);

    const QString told = "Tarnel can't edit the file 'other.html': It was changed or replaced by another program "
                         "after Tarnel read it, so it was left as it is.";
    bool ran = false;
    whenModalOpens<frmGlobalSearch>([&](frmGlobalSearch *dlg) {
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg->txtContaining), kEventWait);
        TypeSlowly(QApplication::focusWidget(), "python");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        TypeSlowly(QApplication::focusWidget(), "Snake");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        prompts.expectFolder(folder);
        QTest::mouseClick(dlg->Image1, Qt::LeftButton);
        QTRY_VERIFY(dlg->cmdStart->isEnabled());
        // Queued in the order they are expected: first the error for the page, then the summary
        // with 0 files.
        prompts.expectMessage(MsgResult::Ok, told).expectMessage(MsgResult::Ok, "python replaced in 0 files ");
        // Set just before the start click and cleared right after it, so that file writes outside
        // the run do not trigger the other editor's save.
        AtomicFile::setTestHook(otherEditorSaves);
        QTest::mouseClick(dlg->cmdStart, Qt::LeftButton);
        AtomicFile::setTestHook({});
        QVERIFY(prompts.allAnswered());
        QTest::mouseClick(dlg->Image3, Qt::LeftButton);
        QStringList report;
        for (int i = 0; i < dlg->List1->count(); ++i)
            report << dlg->List1->item(i)->text();
        // The report counts files that contain the text, here 1, while the message counts files
        // that were rewritten, here 0.
        QCOMPARE(report, QStringList({"Searching through " + folder, "", "Error: " + told, "---------",
                                      "Text in 1 files"}));
        ran = true;
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    main.menuItem("mnuEditSearchandReplace")->trigger();
    QTRY_VERIFY(ran);
    QVERIFY(written);
    // The other editor's text also contains "python", so a replace made on top of it would show up
    // here as "Snake".
    QCOMPARE(TestEnv::readFile(other), theirs);
    QCOMPARE(TestEnv::readFile(open), QByteArray("<p>Home</p>\r\n"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestGlobalSearchE2E)
#include "tst_globalsearch.moc"
