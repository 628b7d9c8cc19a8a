// End to end on a real X server: the first letter typed into the split view's source once the page has come in, typed at a person's pace, shows on screen at once (the window beside the preview drawn in software where OpenGL is), reaches the preview with its refresh, and Undo takes it back, on screen and in the preview.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "document/webprofile.h"
#include "e2e/e2e_screen.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <QWebEngineView>

namespace {

constexpr int kWait = 60000;

// Columns of the same part of two pictures that differ: a letter typed moves
// the text after it, a caret's blink changes a column or two.
int changedColumns(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width();
    int n = 0;
    for (int x = 0; x < a.width(); ++x)
        for (int y = 0; y < a.height(); ++y)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++n;
                break;
            }
    return n;
}

} // namespace

class TestFirstEdit : public QObject
{
    Q_OBJECT
private slots:
    void firstLetterAfterThePageCameIn();
};

void TestFirstEdit::firstLetterAfterThePageCameIn()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Settings", "Bigfile", "False");
    SaveSetting("Auto", "Refresh", "1");
    SaveSetting("Auto", "RefreshNumber", "500");
    // The letter goes into "t" at the page's start; "typed" shows what "t"
    // holds with it, "plain" what it holds without. Many lines after them,
    // so the renderer has a page to read and the editor a text to keep.
    const QByteArray head = "<p id=\"t\">the</p><p id=\"typed\">xthe</p><p id=\"plain\">the</p>\n";
    QByteArray page = head;
    for (int i = 0; i < 4000; ++i)
        page += "<p>A paragraph of the page, line " + QByteArray::number(i) + ", with <b>words</b> in it.</p>\n";
    const QString path = env.writeFile(QStringLiteral("site/first.html"), page);
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->Status->text(), QString("Split"));
    QTRY_VERIFY_WITH_TIMEOUT(!doc->rtfText->Loading(), kWait);
    QVERIFY(PreviewSettles(doc->WebBrowser1, kWait));
    QWebEngineView *view = doc->WebBrowser1->view();
    QVERIFY(view);
    VERIFY_SCREEN_WITHIN(ShowsAs(doc->WebBrowser1, view, QStringLiteral("t"), QStringLiteral("plain")), kWait);
    const QString before = doc->rtfText->Text();
    // Where OpenGL draws in software (an X server without a graphics card,
    // as this one), the window holding the preview is a plain window, drawn
    // as one without a web view: a letter draws its line again, not the
    // whole window through OpenGL. With a graphics card the window draws
    // through it.
    QVERIFY(main.windowHandle());
    QCOMPARE(main.windowHandle()->surfaceType(),
             WebViewsDrawInSoftware() ? QSurface::RasterSurface : QSurface::OpenGLSurface);

    // As a person comes to the page: a click into the source, Ctrl+Home, a
    // rest, then into "t" and the letter.
    QPlainTextEdit *rich = doc->rtfText->richControl();
    QTest::mouseClick(rich->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTRY_VERIFY_WITH_TIMEOUT(EditorHasFocus(main, doc), kEventWait);
    QTest::keyClick(rich, Qt::Key_Home, Qt::ControlModifier);
    QTest::qWait(1000);
    for (int i = 0; i < int(qstrlen("<p id=\"t\">")); ++i)
        QTest::keyClick(rich, Qt::Key_Right);
    QTest::qWait(300);
    const QRect line = rich->cursorRect().adjusted(-2, 0, rich->viewport()->width(), 0).intersected(rich->viewport()->rect());
    const QImage shown = OnScreen(rich->viewport()).copy(line);
    TypeSlowly(rich, QStringLiteral("x"), 150);

    // On screen at once, where the caret stood.
    VERIFY_SCREEN_WITHIN(changedColumns(shown, OnScreen(rich->viewport()).copy(line)) > 6, 2000);
    QCOMPARE(doc->rtfText->Text(), QString(before).insert(10, u'x'));
    QVERIFY(doc->isModified());
    // The preview shows it once its refresh has come.
    VERIFY_SCREEN_WITHIN(ShowsAs(doc->WebBrowser1, doc->WebBrowser1->view(), QStringLiteral("t"), QStringLiteral("typed")),
                         kWait);

    // Undo takes the letter back: the text, the screen and the preview.
    QTest::keyClick(rich, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(doc->rtfText->Text() == before);
    // The caret goes where the step before it left it (the end, where the
    // page was loaded): back at the start, the line is as it was.
    QTest::keyClick(rich, Qt::Key_Home, Qt::ControlModifier);
    VERIFY_SCREEN_WITHIN(changedColumns(shown, OnScreen(rich->viewport()).copy(line)) <= 3, 2000);
    VERIFY_SCREEN_WITHIN(ShowsAs(doc->WebBrowser1, doc->WebBrowser1->view(), QStringLiteral("t"), QStringLiteral("plain")),
                         kWait);
    QVERIFY(prompts.allAnswered());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestFirstEdit)
#include "tst_firstedit.moc"
