// End to end on a real X server: the Error Checker list shows the active
// document's last results; going to another real page by its tab empties it or
// shows that page's own, and a message clicked goes to the page it is about.
#include "app/frmmain.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

namespace {
constexpr int kWait = 30000;

QStringList rows(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

bool checkDone(const QListWidget *list)
{
    return QTest::qWaitFor(
        [list] { return list->count() > 0 && list->item(list->count() - 1)->text().startsWith("Errors: "); },
        kWait);
}

// A click on the document tab named name, as a person does.
bool clickTab(frmMain &main, const QString &name)
{
    QTabBar *tabs = main.TabStrip1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) != name)
            continue;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
        QTest::qWait(200);
        return true;
    }
    return false;
}
} // namespace

class TestErrorCheckerList : public QObject
{
    Q_OBJECT
private slots:
    void listFollowsTheActivePage();
};

void TestErrorCheckerList::listFollowsTheActivePage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    // No user's tidy configuration may change what tidy says.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("HTML_TIDY");
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString first = CopyDocPage(env, "copyright.html", "copyright.html");
    const QString second = CopyDocPage(env, "tutorial/appetite.html", "appetite.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!first.isEmpty());
    QVERIFY(!second.isEmpty());

    frmMain main;
    QVERIFY(StartOnPage(main, first));
    frmDocument *firstDoc = main.ActiveForm();
    QVERIFY(firstDoc);
    main.menuItem("mnuToolBoxErrorChecker")->trigger();
    QTRY_VERIFY(main.Command3->isVisible());
    QListWidget *list = main.List5;

    QTest::mouseClick(main.Command3, Qt::LeftButton);
    QVERIFY(checkDone(list));
    const QStringList firstRows = rows(list);

    // The second page opens and becomes the active document: its list is
    // empty, not the first page's messages.
    frmDocument *secondDoc = main.OpenFileInNewDocument(second);
    QVERIFY(secondDoc);
    QTRY_COMPARE(main.ActiveForm(), secondDoc);
    QTRY_COMPARE(list->count(), 0);
    QTest::mouseClick(main.Command3, Qt::LeftButton);
    QVERIFY(checkDone(list));
    const QStringList secondRows = rows(list);
    QVERIFY(secondRows != firstRows);

    // Back and forth by the document tabs: each page's own results.
    QVERIFY(clickTab(main, "copyright.html"));
    QTRY_COMPARE(main.ActiveForm(), firstDoc);
    QTRY_COMPARE(rows(list), firstRows);
    QVERIFY(clickTab(main, "appetite.html"));
    QTRY_COMPARE(main.ActiveForm(), secondDoc);
    QTRY_COMPARE(rows(list), secondRows);
    QVERIFY(clickTab(main, "copyright.html"));
    QTRY_COMPARE(rows(list), firstRows);

    // A message clicked now goes to the place it names in the first page.
    int row = -1;
    for (int i = 0; i < list->count() && row < 0; ++i)
        if (list->item(i)->text().startsWith(QLatin1String("line ")))
            row = i;
    QVERIFY(row >= 0);
    const QRegularExpressionMatch m = QRegularExpression("^line (\\d+) column (\\d+)").match(list->item(row)->text());
    QVERIFY(m.hasMatch());
    QListWidgetItem *message = list->item(row);
    list->scrollToItem(message);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(message).center());
    CodeHighlight *ed = firstDoc->rtfText;
    QTRY_COMPARE(ed->SelStart(), ed->LineStartPos(m.captured(1).toInt() - 1) + m.captured(2).toInt() - 1);
    QVERIFY(!firstDoc->isModified() && !secondDoc->isModified());
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestErrorCheckerList)
#include "tst_errorcheckerlist.moc"
