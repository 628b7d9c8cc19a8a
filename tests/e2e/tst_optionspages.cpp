// End to end on a real X server: in Tools > Options a refused refresh interval
// keeps the page shown, the tree's selection and the title in agreement while
// the person clicks another node, and a valid one lets the click through.
#include "e2e_program.h"

#include "document/frmdocument.h"
#include "options/frmoptions.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

namespace {
constexpr int kPace = 180;

QPoint nodeCentre(frmOptions *dlg, const QString &text)
{
    const QList<QTreeWidgetItem *> found = dlg->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QPoint() : dlg->TreeView1->visualItemRect(found.first()).center();
}

// A person's click on a node: the button is held a moment.
void clickNodeSlowly(frmOptions *dlg, const QString &text)
{
    QWidget *viewport = dlg->TreeView1->viewport();
    const QPoint at = nodeCentre(dlg, text);
    QTest::mouseMove(viewport, at);
    QTest::qWait(80);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::qWait(120);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    QTest::qWait(kPace);
}

// The page in front, the tree's selected node and the title name one page.
QString agreement(frmOptions *dlg)
{
    const QTreeWidgetItem *node = dlg->TreeView1->currentItem();
    const QString selected = node ? node->text(0) : QString();
    if (selected != dlg->Status->text())
        return QStringLiteral("tree \"%1\", title \"%2\"").arg(selected, dlg->Status->text());
    return QString();
}

void typeSlowly(const QString &text)
{
    for (QChar c : text) {
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::qWait(kPace);
    }
}
} // namespace

class TestOptionsPages : public QObject
{
    Q_OBJECT
private slots:
    void refusedIntervalKeepsPageTreeAndTitleTogether();
};

void TestOptionsPages::refusedIntervalKeepsPageTreeAndTitleTogether()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    StartedPage page;
    frmMain main;
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(StartOnDocPage(env, main, "copyright.html", "copyright.html", page));

    bool walked = false;
    whenModalOpens<frmOptions>(
        [&](frmOptions *dlg) {
            clickNodeSlowly(dlg, "Integrated Browser");
            QCOMPARE(dlg->Pages->currentWidget(), static_cast<QWidget *>(dlg->Refresher));
            QVERIFY2(agreement(dlg).isEmpty(), qPrintable(agreement(dlg)));

            // The person empties the interval, types 0 and clicks "Colors".
            QTest::mouseClick(dlg->Text1, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Text1), 30000);
            dlg->Text1->selectAll();
            QTest::keyClick(dlg->Text1, Qt::Key_Delete);
            typeSlowly("0");
            prompts.expectMessage(MsgResult::Ok, "Please enter a valid number (1 - 10000)");
            clickNodeSlowly(dlg, "Colors");
            QTRY_VERIFY(prompts.allAnswered());
            QTest::qWait(300);
            // The refused box's page is in front, named by the tree and the
            // title, and the keyboard is in the box on it.
            QCOMPARE(dlg->Pages->currentWidget(), static_cast<QWidget *>(dlg->Refresher));
            QCOMPARE(dlg->Status->text(), QString("Integrated Browser"));
            QVERIFY2(agreement(dlg).isEmpty(), qPrintable(agreement(dlg)));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dlg->Text1));
            QVERIFY(dlg->Text1->isVisible());

            // A valid interval lets the next click through to "Colors".
            typeSlowly("750");
            QCOMPARE(dlg->Text1->text(), QString("750"));
            clickNodeSlowly(dlg, "Colors");
            QTest::qWait(300);
            QCOMPARE(dlg->Pages->currentWidget(), static_cast<QWidget *>(dlg->EditorColor));
            QCOMPARE(dlg->Status->text(), QString("Colors"));
            QVERIFY2(agreement(dlg).isEmpty(), qPrintable(agreement(dlg)));

            // A heading changes nothing.
            clickNodeSlowly(dlg, "General");
            QCOMPARE(dlg->Pages->currentWidget(), static_cast<QWidget *>(dlg->EditorColor));
            QCOMPARE(dlg->Status->text(), QString("Colors"));
            walked = true;
            QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
        },
        true);
    main.menuItem("mnuToolsOptions")->trigger();
    QVERIFY(walked);
    QVERIFY(prompts.allAnswered());
    QCOMPARE(prompts.messages().size(), 1);
    // Cancel wrote nothing.
    QVERIFY(!SettingsStore::HasSetting(AppTitle(), "Auto", "RefreshNumber"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestOptionsPages)
#include "tst_optionspages.moc"
