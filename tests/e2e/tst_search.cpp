// End to end on a real X server: search a real page from the toolbox's Search
// layer, list the hits, choose one in the results window and find the next
// one with F3.
#include "commands/frmsearchresults.h"
#include "commands/searchhits.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TestSearch : public QObject
{
    Q_OBJECT
private slots:
    void findListChooseAndFindNext();
};

void TestSearch::findListChooseAndFindNext()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    const QString path = CopyDocPage(env, "copyright.html", "copyright.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!path.isEmpty());
    ScriptedPrompts prompts;
    PlainStartSettings();

    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    CodeHighlight *ed = doc->rtfText;
    ed->setSelStart(0);
    ed->SetFocus();

    // Ctrl+F brings the Search layer forward with the focus in its box.
    QAction *search = main.menuItem("mnuEditmnuEditSearch");
    QTRY_VERIFY(search->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(main.Text1), kEventWait);
    QTest::keyClicks(main.Text1, "python");
    // The live search has selected the first hit already.
    const QList<qsizetype> hits = FindAllHits(ed->Text(), "python");
    QVERIFY(hits.size() > 3);
    QCOMPARE(ed->SelStart(), hits[0]);

    // Find! goes on to the next hit and lists them all.
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    QCOMPARE(ed->SelStart(), hits[1]);
    QVERIFY(prompts.asked().isEmpty());

    // "»" shows the list under the button.
    QTest::mouseClick(main.Command4, Qt::LeftButton);
    auto *results = qobject_cast<frmSearchResults *>(main.loadedWindow("frmSearchResults"));
    QVERIFY(results);
    QVERIFY(QTest::qWaitForWindowExposed(results, kEventWait));
    QCOMPARE(results->List1->count(), int(hits.size()));

    // A click on the third hit selects it, and the main window, active
    // again, hides the docked list.
    QListWidget *list = results->List1;
    const QRect row = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(ed->SelStart(), hits[2]);
    QCOMPARE(ed->SelLength(), qsizetype(6));
    QTRY_VERIFY_WITH_TIMEOUT(main.isActiveWindow(), kEventWait);
    QTRY_VERIFY(!results->isVisible());

    // F3 finds the next one.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == static_cast<QWidget *>(ed->richControl()), kEventWait);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QCOMPARE(ed->SelStart(), hits[3]);
    QVERIFY(prompts.asked().isEmpty());
    QVERIFY(!doc->isModified());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestSearch)
#include "tst_search.moc"
