// End to end on a real X server: the status bar's line and character speak for the active document as documents are switched, and from the start for a page named on the command line.
#include "app/frmmain.h"
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e_program.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

class TestCaretStatus : public QObject
{
    Q_OBJECT
private slots:
    void lineAndCharacterFollowTheActiveDocument();
    void pageFromTheCommandLineShowsWhereTheCaretStands_data();
    void pageFromTheCommandLineShowsWhereTheCaretStands();
};

namespace {

bool editorHasFocus(frmMain &main, frmDocument *doc)
{
    if (!main.isActiveWindow())
        main.activateWindow();
    QWidget *fw = QApplication::focusWidget();
    return main.ActiveForm() == doc && fw && (fw == doc->rtfText || doc->rtfText->isAncestorOf(fw));
}

// Moves the caret with the arrow keys at a person's pace.
void pressDown(int times)
{
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::qWait(120);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::qWait(120);
}

} // namespace

void TestCaretStatus::lineAndCharacterFollowTheActiveDocument()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    SaveSetting("Settings", "Tabs", "1");
    const QString a = CopyDocPage(env, "tutorial/appetite.html", "site/appetite.html");
    const QString b = CopyDocPage(env, "tutorial/whatnow.html", "site/whatnow.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!a.isEmpty());
    QVERIFY(!b.isEmpty());
    frmMain main;
    QVERIFY(StartOnPage(main, a));
    frmDocument *docA = main.ActiveForm();
    QVERIFY(main.OpenFileInNewDocument(b));
    frmDocument *docB = main.ActiveForm();
    QVERIFY(docA && docB && docA != docB);
    QCOMPARE(docB->Status->text(), QString("Split"));
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, 30000));
    QLabel *line = main.StatusPanel(main.sbStatusBar, 1);
    QLabel *character = main.StatusPanel(main.sbStatusBar, 2);
    auto shown = [&] { return line->text() + " / " + character->text(); };

    // The caret of each document goes to a place of its own.
    docB->rtfText->SetFocus();
    QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(main, docB), 30000);
    pressDown(12);
    QTRY_VERIFY(line->text() != QString("Line: 1") && character->text() != QString("Character: 0"));
    const QString atB = shown();

    QTabBar *tabs = main.TabStrip1;
    QTRY_COMPARE(tabs->count(), 2);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(main, docA), 30000);
    pressDown(4);
    QTRY_VERIFY(line->text() != QString("Line: 1") && shown() != atB);
    const QString atA = shown();
    QVERIFY(atA != atB);

    // Switched by the document bar and by Ctrl+Tab, the panels show where
    // the caret of the document now in front stands.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(main, docB), 30000);
        QTRY_COMPARE(shown(), atB);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(editorHasFocus(main, docA), 30000);
        QTRY_COMPARE(shown(), atA);
    }
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

void TestCaretStatus::pageFromTheCommandLineShowsWhereTheCaretStands_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("large");
    QTest::newRow("small page") << "tutorial/appetite.html" << false;
    // Large enough to go in piece by piece after the first screen.
    QTest::newRow("large page") << "genindex-all.html" << true;
}

void TestCaretStatus::pageFromTheCommandLineShowsWhereTheCaretStands()
{
    QFETCH(QString, page);
    QFETCH(bool, large);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    if (large)
        prompts.expectMessage(MsgResult::Ok, QStringLiteral("This is very large!"));
    QuietStartSettings();
    const QString path = CopyDocPage(env, page, "site/" + QFileInfo(page).fileName());
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!path.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The caret ends at the end of the text, on its last line.
    QVERIFY(!bytes.contains('\r'));
    const QString lastLine = "Line: " + QString::number(bytes.count('\n') + 1);

    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QLabel *line = main.StatusPanel(main.sbStatusBar, 1);
    QLabel *character = main.StatusPanel(main.sbStatusBar, 2);
    // Nothing is touched: the panels say where the load left the caret.
    QTRY_COMPARE_WITH_TIMEOUT(line->text(), lastLine, 60000);
    QVERIFY(!doc->rtfText->Loading());
    QCOMPARE(doc->rtfText->SelStart(), doc->rtfText->TextLength());
    QCOMPARE(character->text(), "Character: " + QString::number(doc->rtfText->TextLength()));
    QVERIFY(doc->rtfText->TextLength() > bytes.size() / 2);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.asked().size(), large ? 1 : 0);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestCaretStatus)
#include "tst_caretstatus.moc"
