// End to end on a real X server: choosing toolbox layers from the layer menu, and closing the toolbox, with the keyboard in a layer, keep the document that was active.
#include "app/frmmain.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>

class TestToolboxLayersE2E : public QObject
{
    Q_OBJECT
private slots:
    void layerChoiceKeepsTheActiveDocument_data();
    void layerChoiceKeepsTheActiveDocument();
};

namespace {

const int kPace = 180;

// Opens the layer menu with the button in the toolbox's header and clicks
// one of its items, as a person does.
bool chooseLayer(frmMain &main, const char *item)
{
    QMenu *menu = main.menu("mnuToolbox");
    QAction *action = main.menuItem(item);
    if (!menu || !action)
        return false;
    QTest::mouseClick(main.Image1, Qt::LeftButton, {}, main.Image1->rect().center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
        return false;
    QTest::qWait(kPace);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

} // namespace

void TestToolboxLayersE2E::layerChoiceKeepsTheActiveDocument_data()
{
    QTest::addColumn<bool>("pick");  // a dialect picked in the box, else Escape
    QTest::newRow("dialect picked") << true;
    QTest::newRow("box left with Escape") << false;
}

void TestToolboxLayersE2E::layerChoiceKeepsTheActiveDocument()
{
    QFETCH(bool, pick);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    QuietStartSettings();
    QList<frmDocument *> docs;
    frmMain main;
    QVERIFY(StartOnPage(main, env.writeFile("site/one.html", "<p>one</p>")));
    docs << main.ActiveForm();
    for (const char *name : {"two", "three"})
        docs << main.OpenFileInNewDocument(env.writeFile(QStringLiteral("site/%1.html").arg(name),
                                                         QStringLiteral("<p>%1</p>").arg(name).toUtf8()));
    QVERIFY(docs.size() == 3 && !docs.contains(nullptr));
    frmDocument *third = docs.at(2);
    QCOMPARE(third->Status->text(), QString("Split"));
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    third->rtfText->SetFocus();
    QTRY_COMPARE(main.ActiveForm(), third);
    third->rtfText->setSelStart(3);

    // Tag List layer: the dialect box takes the keyboard.
    QVERIFY(chooseLayer(main, "mnuToolBoxTagList"));
    QTRY_VERIFY(main.Filter->isVisible());
    QTest::mouseClick(main.Filter, Qt::LeftButton);
    QAbstractItemView *dropDown = main.Filter->view();
    QTRY_VERIFY(dropDown->isVisible());
    // The drop-down takes no click as quick as a double-click's second one.
    QTest::qWait(QApplication::doubleClickInterval() + kPace);
    if (pick) {
        const QModelIndex html4 = dropDown->model()->index(main.Filter->findText("HTML 4.0"), 0);
        dropDown->scrollTo(html4);
        QTest::mouseClick(dropDown->viewport(), Qt::LeftButton, {}, dropDown->visualRect(html4).center());
        QTRY_COMPARE(main.Filter->currentText(), QString("HTML 4.0"));
        QTRY_COMPARE(main.List4->count(), 89);
    } else {
        QTest::keyClick(dropDown, Qt::Key_Escape);
    }
    QTRY_VERIFY(!dropDown->isVisible());
    QTRY_VERIFY(main.Filter->hasFocus());
    QTest::qWait(kPace);
    QCOMPARE(main.ActiveForm(), third);

    // Character map: the document in front stays the active one, and the
    // character goes into it.
    QVERIFY(chooseLayer(main, "mnuCharacter"));
    QTRY_VERIFY(main.List7->isVisible());
    QTest::qWait(kPace);
    QCOMPARE(main.ActiveForm(), third);
    QListWidgetItem *copy = main.List7->findItems("© - &copy;", Qt::MatchExactly).value(0);
    QVERIFY(copy);
    main.List7->scrollToItem(copy);
    const QPoint at = main.List7->visualItemRect(copy).center();
    QTest::mouseClick(main.List7->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(main.List7->viewport(), Qt::LeftButton, {}, at);
    QTRY_COMPARE(third->rtfText->Text(), QString("<p>&copy;three</p>"));
    QCOMPARE(docs.at(0)->rtfText->Text(), QString("<p>one</p>"));
    QCOMPARE(docs.at(1)->rtfText->Text(), QString("<p>two</p>"));
    QCOMPARE(main.ActiveForm(), third);

    // The toolbox closed while its list has the keyboard (a click only
    // selects): the keyboard goes back to the page in front, and what is
    // typed next goes there.
    QTest::qWait(kPace);
    QTest::mouseClick(main.List7->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(main.List7->hasFocus());
    QTest::qWait(kPace);
    QTest::mouseClick(main.Image2, Qt::LeftButton, {}, main.Image2->rect().center());
    QTRY_VERIFY(!main.Toolbox->isVisible());
    QCOMPARE(main.ActiveForm(), third);
    third->rtfText->setSelStart(0);
    TypeSlowly(QApplication::focusWidget(), "x", kPace);
    QTRY_COMPARE(third->rtfText->Text(), QString("x<p>&copy;three</p>"));
    QCOMPARE(docs.at(0)->rtfText->Text(), QString("<p>one</p>"));
    QCOMPARE(main.ActiveForm(), third);
    QVERIFY(main.isActiveWindow());
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestToolboxLayersE2E)
#include "tst_toolboxlayers.moc"
