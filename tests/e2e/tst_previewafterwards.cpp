// End to end on a real X server: the Preview view shows the page after the untitled page it showed was saved under a name, and after the page came from File > Open from Web, at once, without a refresh asked for.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/localhttpserver.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "web/openurl.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>

namespace {

// A key as the person presses it, to the widget that has the keyboard.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *to = QApplication::focusWidget();
    QVERIFY(to);
    QTest::keyClick(to, Qt::Key(key), modifiers);
}

// The text the Preview view's page holds once it has loaded; empty when no
// page came within the test's limit.
QString PreviewText(frmDocument *doc)
{
    PreviewBrowser *preview = doc->WebBrowser1;
    if (!QTest::qWaitFor([preview] { return preview->isVisible() && preview->view() && preview->loadCount() > 0
                                             && !preview->isLoading(); }, kEventWait))
        return QString();
    return RunInPage(preview->view(), QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

} // namespace

class TestPreviewAfterwards : public QObject
{
    Q_OBJECT
private slots:
    void previewOfAPageJustSaved_data();
    void previewOfAPageJustSaved();
    void firstPreviewOfAPageFromTheWeb_data();
    void firstPreviewOfAPageFromTheWeb();
};

void TestPreviewAfterwards::previewOfAPageJustSaved_data()
{
    // Whether the person takes a while to save: the source view's preview,
    // unseen, gives its web view back meanwhile.
    QTest::addColumn<bool>("takesAWhile");
    QTest::newRow("at once") << false;
    QTest::newRow("after a while") << true;
}

void TestPreviewAfterwards::previewOfAPageJustSaved()
{
    // File > New, HTML Document, a line typed, F8, F7, Ctrl+S and a name, F8.
    QFETCH(bool, takesAWhile);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    frmMain main;
    QVERIFY(StartOnPage(main, QString()));

    prompts.expectMessage(MsgResult::Ok, QStringLiteral("does not make new documents"));
    QVERIFY(ClickMenuItem(main, QStringLiteral("mnuFile"), QStringLiteral("mnuFileNew")));
    QTRY_VERIFY(main.List2->isVisible() && main.List2->hasFocus());
    QListWidgetItem *html = main.List2->findItems(QStringLiteral("HTML Document"), Qt::MatchExactly).value(0);
    QVERIFY(html);
    main.List2->scrollToItem(html);
    const QPoint at = main.List2->visualItemRect(html).center();
    QTest::mouseClick(main.List2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(main.List2->viewport(), Qt::LeftButton, {}, at);
    frmDocument *doc = nullptr;
    QTRY_VERIFY((doc = main.ActiveForm()));
    QVERIFY(doc->isUntitled());
    QVERIFY(EditorHasFocus(main, doc) || QTest::qWaitFor([&] { return EditorHasFocus(main, doc); }, kEventWait));
    TypeSlowly(doc->rtfText->richControl(), QStringLiteral("Hello from a saved page"));

    Press(Qt::Key_F8);
    QTRY_COMPARE(doc->Status->text(), QStringLiteral("Preview"));
    // A refresh for the last letters may still be due when F8 comes (the
    // split view's preview loaded while the typing went on): the page comes
    // to show them, no refresh asked for.
    QTRY_VERIFY2_WITH_TIMEOUT(PreviewText(doc).contains(QLatin1String("Hello from a saved page")),
                              qPrintable(PreviewText(doc)), kEventWait);
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    Press(Qt::Key_F7);
    QTRY_COMPARE(doc->Status->text(), QStringLiteral("HTML"));
    if (takesAWhile)
        QTRY_VERIFY_WITH_TIMEOUT(!doc->WebBrowser1->view(), kEventWait);

    const QString path = env.scratch() + QStringLiteral("/site/saved.html");
    QDir().mkpath(env.scratch() + QStringLiteral("/site"));
    prompts.expectSaveFile(path);
    Press(Qt::Key_S, Qt::ControlModifier);
    QTRY_COMPARE(doc->Caption(), path);
    QVERIFY(prompts.allAnswered());

    Press(Qt::Key_F8);
    QTRY_COMPARE(doc->Status->text(), QStringLiteral("Preview"));
    const QString shown = PreviewText(doc);
    QVERIFY2(shown.contains(QLatin1String("Hello from a saved page")), qPrintable(shown));
    QVERIFY(prompts.messages().size() == 1);
    fMainForm = nullptr;
}

void TestPreviewAfterwards::firstPreviewOfAPageFromTheWeb_data()
{
    // Whether the program started on a new page (as a fresh user's does) or
    // on nothing: then the page from the web is the only document.
    QTest::addColumn<bool>("startsEmpty");
    QTest::newRow("after a new page") << false;
    QTest::newRow("nothing open before") << true;
}

void TestPreviewAfterwards::firstPreviewOfAPageFromTheWeb()
{
    // File > Open from Web in the source view, then F8: the page as it came,
    // never a blank one.
    QFETCH(bool, startsEmpty);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    SaveSetting("Options", "Show Tips at Startup", "0");
    if (startsEmpty)
        SaveSetting("Settings", "Startup", "6");
    // The source view, as F7 leaves it for the next documents.
    SaveSetting("Settings", "Mode", "HTML");
    LocalHttpServer server;
    server.setAnswer(QStringLiteral("/news.html"), 200,
                     "<html><head><title>News</title></head><body><p>News from the web</p></body></html>",
                     "text/html; charset=utf-8");
    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    QVERIFY(ClickMenuItem(main, QStringLiteral("mnuFile"), QStringLiteral("mnuOpenFromWeb")));
    OpenUrl *w = nullptr;
    QTRY_VERIFY((w = qobject_cast<OpenUrl *>(main.loadedWindow("OpenUrl"))) && w->isVisible());
    QPointer<OpenUrl> guard(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, kEventWait));
    w->Combo1->setFocus();
    w->Combo1->lineEdit()->selectAll();
    TypeSlowly(w->Combo1->lineEdit(), server.url(QStringLiteral("/news.html")), 20);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QTRY_VERIFY(!guard);
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QTRY_VERIFY(doc->rtfText->Text().contains(QLatin1String("News from the web")));
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget(), kEventWait);
    // The menus follow the new document a moment after it came.
    QTRY_VERIFY(main.menu(QStringLiteral("mnuView"))->menuAction()->isEnabled());

    Press(Qt::Key_F8);

    QTRY_COMPARE(doc->Status->text(), QStringLiteral("Preview"));
    const QString shown = PreviewText(doc);
    QVERIFY2(shown.contains(QLatin1String("News from the web")), qPrintable(shown));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestPreviewAfterwards)
#include "tst_previewafterwards.moc"
