// End to end on a real X server: a large real page named on the command line
// shows at once and, once every line is in, is the page exactly.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QWebEngineView>

class TestLargePage : public QObject
{
    Q_OBJECT
private slots:
    void showsAndHoldsTheWholePage();
    void previewStartsOnceThePageIsShownAndWhole();
    void typedAndSavedFromTheWindow();
};

void TestLargePage::showsAndHoldsTheWholePage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, QStringLiteral("This is very large!"));
    PlainStartSettings();
    const QString path = CopyDocPage(env, QStringLiteral("genindex-all.html"), QStringLiteral("big.html"));
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!path.isEmpty());
    const QByteArray bytes = TestEnv::readFile(path);
    QVERIFY(bytes.size() > CodeHighlight::loadPieceBytes());
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!doc->rtfText->Loading(), 20000);
    // Too large to colour: told once, after the window showed.
    QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), kEventWait);
    // The screen shows the end of the page, where the caret is.
    QCOMPARE(doc->rtfText->SelStart(), doc->rtfText->TextLength());
    QVERIFY(!doc->isModified());
    QCOMPARE(doc->rtfText->LineCount(), int(bytes.count('\n')) + 1);
    QPlainTextEdit *rich = doc->rtfText->richControl();
    const QPoint bottomLeft(2, rich->viewport()->height() - 4);
    QVERIFY(!rich->cursorForPosition(bottomLeft).block().next().isValid());
    const QString copy = env.scratch() + "/copy.html";
    QVERIFY(doc->rtfText->SaveFile(copy));
    QCOMPARE(TestEnv::readFile(copy), bytes);
    fMainForm = nullptr;
}

void TestLargePage::previewStartsOnceThePageIsShownAndWhole()
{
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, QStringLiteral("This is very large!"));
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString path = CopyDocPage(env, QStringLiteral("genindex-all.html"), QStringLiteral("big.html"));
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!path.isEmpty());
    // As the program starts: previews wait while the window is built.
    PreviewBrowser::holdWebEngine();
    frmMain main;
    fMainForm = &main;
    main.MDIForm_Load(nullptr, path);
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QVERIFY(doc->rtfText->Loading());
    bool paintedBeforePreview = false;
    bool previewBeforeWhole = false;
    QPlainTextEdit *rich = doc->rtfText->richControl();
    struct PaintSeen : QObject
    {
        frmDocument *doc;
        bool *painted;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint && !doc->WebBrowser1->view())
                *painted = true;
            return false;
        }
    } seen;
    seen.doc = doc;
    seen.painted = &paintedBeforePreview;
    rich->viewport()->installEventFilter(&seen);
    connect(doc->rtfText, &CodeHighlight::LoadFinished, this,
            [&] { previewBeforeWhole = doc->WebBrowser1->view() != nullptr; });
    main.showAsStored();
    ReleasePreviewsAfterFirstScreen(&main);
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    QTRY_VERIFY_WITH_TIMEOUT(!doc->rtfText->Loading(), 20000);
    // The page came first; the preview then shows the whole of it.
    QVERIFY(WithinRendererTime(doc->WebBrowser1, 30000, [doc] { return doc->WebBrowser1->loadCount() > 0; }));
    rich->viewport()->removeEventFilter(&seen);
    QVERIFY(paintedBeforePreview);
    QVERIFY(!previewBeforeWhole);
    QCOMPARE(doc->WebBrowser1->view()->url(), doc->PreviewAddress());
    QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), kEventWait);
    fMainForm = nullptr;
}

void TestLargePage::typedAndSavedFromTheWindow()
{
    // Ctrl+S in the split view writes the large page piece by piece: the file
    // is the page with the typed words in it, byte for byte.
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, QStringLiteral("This is very large!"));
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString path = CopyDocPage(env, QStringLiteral("genindex-all.html"), QStringLiteral("big.html"));
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!path.isEmpty());
    const QByteArray bytes = TestEnv::readFile(path);
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QTRY_VERIFY_WITH_TIMEOUT(!doc->rtfText->Loading(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), kEventWait);
    QPlainTextEdit *rich = doc->rtfText->richControl();
    rich->setFocus();
    // At the start, and at the end of the page.
    QTest::keyClick(rich, Qt::Key_Home, Qt::ControlModifier);
    TypeSlowly(rich, QStringLiteral("<!-- caf\u00e9 -->"), 120);
    QTest::keyClick(rich, Qt::Key_End, Qt::ControlModifier);
    TypeSlowly(rich, QStringLiteral("<p>\u2192</p>"), 120);
    QVERIFY(doc->isModified());
    QTest::keyClick(rich, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!doc->isModified(), kEventWait);
    const QByteArray expected = QStringLiteral("<!-- caf\u00e9 -->").toUtf8() + bytes
        + QStringLiteral("<p>\u2192</p>").toUtf8();
    QCOMPARE(TestEnv::readFile(path), expected);
    QVERIFY(bytes.size() > 2 * (1 << 18));  // more than one piece of the save
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestLargePage)
#include "tst_largepage.moc"
