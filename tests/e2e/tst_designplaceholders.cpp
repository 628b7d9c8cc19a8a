// End to end on a real X server: a PHP page in the design view shows its
// server code, never the placeholders that stand for it inside the page, in
// the status bar's title, a link's tool tip and what is copied out of it.
#include "app/frmmain.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {
constexpr int kWait = 30000;

const char kPage[] =
    "<?php $title = 'Members'; ?>\n"
    "<!DOCTYPE html>\n"
    "<html>\n"
    "<head><title><?= $title ?> of the club</title></head>\n"
    "<body>\n"
    "<h1>Members</h1>\n"
    "<p id=\"p\">Please <a id=\"a\" href=\"login.php?next=<?= urlencode($here) ?>\">log in</a> first.</p>\n"
    "<form><textarea id=\"t\" rows=\"3\" cols=\"40\"><?= htmlspecialchars($note) ?></textarea></form>\n"
    "</body>\n"
    "</html>\n";

bool holdsPlaceholder(const QString &text)
{
    return text.contains(QChar(0xE000)) || text.contains(QChar(0xE001)) || text.contains(QLatin1String("tarnel-"))
        || text.contains(QLatin1String("%EE%80"), Qt::CaseInsensitive);
}

// The middle of an element of the page, in the view's coordinates.
QPoint middleOf(QWebEngineView *view, const QString &id)
{
    const QVariantList r = RunInPage(view, QStringLiteral("(function () { var r = document.getElementById('%1')"
                                                       ".getBoundingClientRect(); return [r.left + r.width / 2,"
                                                       " r.top + r.height / 2]; })()")
                                            .arg(id))
                               .toList();
    return r.size() == 2 ? QPoint(int(r[0].toDouble()), int(r[1].toDouble())) : QPoint();
}
} // namespace

class TestDesignPlaceholders : public QObject
{
    Q_OBJECT
private slots:
    void serverCodeReachesThePerson();
};

void TestDesignPlaceholders::serverCodeReachesThePerson()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString path = env.writeFile("site/members.php", kPage);
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);

    QWidget *designButton = doc->Toolbar1->widgetForAction(doc->Toolbar1->actions().value(3));
    QVERIFY(designButton);
    QTest::mouseClick(designButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    QWebEngineView *view = doc->Design->view();
    QWidget *surface = view->focusProxy() ? view->focusProxy() : view;
    QTest::qWait(300);

    // The pointer over the page: the design status bar shows the page's title.
    QLabel *titlePanel = main.StatusPanel(main.Sta, 1);
    QVERIFY(titlePanel);
    const QPoint heading = middleOf(view, "p") - QPoint(0, 40);
    QTest::mouseMove(surface, heading);
    QTest::qWait(200);
    QTest::mouseMove(surface, heading + QPoint(5, 5));
    QTRY_COMPARE_WITH_TIMEOUT(titlePanel->text(), QString("<?= $title ?> of the club"), kWait);

    // The pointer on the link: its tool tip names the address as written.
    const QPoint link = middleOf(view, "a");
    QTest::mouseMove(surface, link);
    QTest::qWait(200);
    QTest::mouseMove(surface, link + QPoint(2, 0));
    QTRY_COMPARE_WITH_TIMEOUT(view->toolTip(), QString("Link to : login.php?next=<?= urlencode($here) ?>"), kWait);

    // The text of the text area copied with the keys.
    QTest::mouseClick(surface, Qt::LeftButton, {}, middleOf(view, "t"));
    QTRY_VERIFY_WITH_TIMEOUT(RunInPage(view, "document.activeElement.id").toString() == QLatin1String("t"), kWait);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::qWait(180);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), QString("<?= htmlspecialchars($note) ?>"), kWait);

    // The paragraph with the link copied by the Edit menu's command.
    RunInPage(view, "(function () { var r = document.createRange(); r.selectNodeContents(document.getElementById('p'));"
                 " var s = getSelection(); s.removeAllRanges(); s.addRange(r); })()");
    QApplication::clipboard()->setText(QStringLiteral("before"));
    doc->Design->ExecCommand(DesignView::Copy);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::clipboard()->mimeData()->hasHtml(), kWait);
    const QString html = QApplication::clipboard()->mimeData()->html();
    QVERIFY2(html.contains(QLatin1String("href=\"login.php?next=<?= urlencode($here) ?>\"")), qPrintable(html));
    QVERIFY2(!holdsPlaceholder(html), qPrintable(html));
    QCOMPARE(QApplication::clipboard()->text().simplified(), QString("Please log in first."));

    // Nothing of it touched the page.
    doc->Toolbar1_ButtonClick(2);
    QCOMPARE(doc->rtfText->Text(), QString::fromLatin1(kPage).replace(QLatin1String("\n"), QLatin1String("\r\n")));
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestDesignPlaceholders)
#include "tst_designplaceholders.moc"
