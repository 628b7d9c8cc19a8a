// End to end on a real X server: the design view's format bar of a real page
// shows "Style" and "Font Size" before the first choice, its controls stand
// from left to right as Style, font, Font Size and the two format buttons, and
// a style chosen with the mouse reaches the page.
#include "app/frmmain.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {
constexpr int kWait = 30000;

// What the box shows a person: its current text, or its caption while
// nothing is chosen.
QString shownText(const QComboBox *box)
{
    return box->currentIndex() < 0 ? box->placeholderText() : box->currentText();
}
} // namespace

class TestFormatBarStart : public QObject
{
    Q_OBJECT
private slots:
    void captionsOrderAndAChoice();
};

void TestFormatBarStart::captionsOrderAndAChoice()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    StartedPage page;
    frmMain main;
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(StartOnDocPage(env, main, "tutorial/appetite.html", "appetite.html", page));
    frmDocument *doc = page.doc;

    // The person clicks "Design Mode" on the document's toolbar.
    QAction *design = doc->Toolbar1->actions().value(3);
    QVERIFY(design);
    QWidget *button = doc->Toolbar1->widgetForAction(design);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
    QTRY_VERIFY(main.Picture2->isVisible());
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    QTest::qWait(500);

    // Before the first choice the two boxes show their captions.
    QCOMPARE(shownText(main.cobFormat), QString("Style"));
    QCOMPARE(shownText(main.cobSize), QString("Font Size"));

    // Left to right on one row: Style, the font, Font Size, the buttons.
    auto left = [&main](QWidget *w) { return w->mapTo(main.Picture2, QPoint(0, 0)).x(); };
    auto middle = [&main](QWidget *w) { return w->mapTo(main.Picture2, QPoint(0, w->height() / 2)).y(); };
    QVERIFY(main.cobFormat->isVisible() && main.Font1->isVisible() && main.cobSize->isVisible()
            && main.Toolbar2->isVisible());
    QVERIFY(left(main.cobFormat) < left(main.Font1));
    QVERIFY(left(main.Font1) < left(main.cobSize));
    QVERIFY(left(main.cobSize) < left(main.Toolbar2));
    for (QWidget *w : {static_cast<QWidget *>(main.Font1), static_cast<QWidget *>(main.cobSize),
                       static_cast<QWidget *>(main.Toolbar2)})
        QVERIFY(qAbs(middle(w) - middle(main.cobFormat)) < main.cobFormat->height());
    // The captions fit their boxes.
    for (QComboBox *box : {main.cobFormat, main.cobSize}) {
        QStyleOptionComboBox opt;
        opt.initFrom(box);
        const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
        QVERIFY2(box->fontMetrics().horizontalAdvance(box->placeholderText()) <= text.width(),
                 qPrintable(box->objectName()));
    }

    // A click in the page's first paragraph, then "Heading 2" from the Style
    // list with the mouse.
    QWebEngineView *view = doc->Design->view();
    const QVariant where = RunInPage(
        view, QStringLiteral("(function () { var p = document.querySelector('div.body p'); p.scrollIntoView();"
                             " var r = p.getBoundingClientRect(); return [r.left + 20, r.top + 8]; })()"));
    const QVariantList xy = where.toList();
    QCOMPARE(xy.size(), 2);
    QTest::qWait(300);
    const QPoint at(int(xy[0].toDouble()), int(xy[1].toDouble()));
    QWidget *surface = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(surface, Qt::LeftButton, {}, at);
    QTRY_COMPARE_WITH_TIMEOUT(shownText(main.cobFormat), QString("Paragraph"), kWait);
    QTest::mouseClick(main.cobFormat, Qt::LeftButton);
    QAbstractItemView *list = main.cobFormat->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex heading = list->model()->index(main.cobFormat->findText("Heading 2"), 0);
    list->scrollTo(heading);
    // The pointer goes to the item, as a person's does, then clicks it.
    QTest::mouseMove(list->viewport(), list->visualRect(heading).center());
    QTest::qWait(200);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(heading).center());
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->DocumentHTML().contains(QLatin1String("<h2>")), kWait);
    QCOMPARE(shownText(main.cobFormat), QString("Heading 2"));
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestFormatBarStart)
#include "tst_formatbarstart.moc"
