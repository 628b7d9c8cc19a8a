// The date and time dialog: entries at load, the own layout and its setting, OK, Cancel and Quick Help.
#include "dialogs/elements/datelayout.h"
#include "dialogs/elements/frmdate.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Drives the date dialog against a clock fixed in init() and reset in cleanup(), so that the texts
// it offers can be predicted. Its list holds 18 ready entries plus a last one, row 18, that
// follows the layout typed in Text1; the dialog reads that layout from the Settings/Date value
// when it is built. OK puts the selected entry at the caret and stores the typed layout, while
// Cancel does neither. Tests that need a stored layout therefore save it before they build the
// dialog.
class TestFrmDate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void entriesAtLoad();
    void storedLayoutShownAndSelected();
    void typingTheOwnLayout();
    void okInsertsSelectedAndStores_data();
    void okInsertsSelectedAndStores();
    void okWithNothingSelected();
    void cancelKeepsSetting();
    void quickHelp();
    void menuItemOpensIt();
};

namespace {

// Wednesday 3 January 2024, 14:05:09.
const QDateTime kNow(QDate(2024, 1, 3), QTime(14, 5, 9));

QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

int selectedRow(const QListWidget *list)
{
    // Asks for the selection and not the current row, since a list can have a current row with
    // nothing selected; -1 means none.
    const QList<QListWidgetItem *> picked = list->selectedItems();
    return picked.isEmpty() ? -1 : list->row(picked.first());
}

QString stored()
{
    // The fallback (none) tells a setting that was never stored from an empty layout that was.
    return GetSetting("Settings", "Date", "(none)");
}

} // namespace

void TestFrmDate::init()
{
    DateLayout::setClock([] { return kNow; });
}

void TestFrmDate::cleanup()
{
    DateLayout::setClock({});
}

void TestFrmDate::entriesAtLoad()
{
    DocumentFixture f;
    frmDate dlg(f.main.get());
    QCOMPARE(dlg.windowTitle(), QString("Date"));
    QCOMPARE(dlg.Label1->text(), QString("Own format"));
    QCOMPARE(entries(dlg.List1), DateLayout::entries(kNow, QLocale::system()) << QString());
    QCOMPARE(dlg.Text1->text(), QString());
    QCOMPARE(selectedRow(dlg.List1), -1);
}

void TestFrmDate::storedLayoutShownAndSelected()
{
    DocumentFixture f;
    SaveSetting("Settings", "Date", "MM,DD,YY");
    frmDate dlg(f.main.get());
    QCOMPARE(dlg.Text1->text(), QString("MM,DD,YY"));
    QCOMPARE(dlg.List1->count(), 19);
    QCOMPARE(dlg.List1->item(18)->text(), QString("01,03,24"));
    QCOMPARE(selectedRow(dlg.List1), 18);
}

void TestFrmDate::typingTheOwnLayout()
{
    DocumentFixture f;
    frmDate dlg(f.main.get());
    dlg.show();
    dlg.List1->setCurrentRow(3);
    // Typing moves the selection from row 3 to the own entry. The time comes out as 00:00 although
    // the clock stands at 14:05:09, so an own layout carries no time of day.
    QTest::keyClicks(dlg.Text1, "yyyy hh:mm");
    QCOMPARE(dlg.List1->item(18)->text(), QString("2024 00:00"));
    QCOMPARE(selectedRow(dlg.List1), 18);
    // Emptied: the entry stays, empty and selected.
    dlg.Text1->clear();
    QCOMPARE(dlg.List1->item(18)->text(), QString());
    QCOMPARE(selectedRow(dlg.List1), 18);
    QCOMPARE(dlg.List1->count(), 19);
}

void TestFrmDate::okInsertsSelectedAndStores_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("inserted");
    // Row -1 leaves the selection where typing put it, on the own entry. An empty inserted column
    // means that the expected text is taken from the list, as for row 16.
    QTest::newRow("fixed entry") << 15 << "" << "2024";
    QTest::newRow("fixed entry picked after typing") << 16 << "dd" << "";
    QTest::newRow("own layout") << -1 << "dd.mm" << "03.01";
}

void TestFrmDate::okInsertsSelectedAndStores()
{
    QFETCH(int, row);
    QFETCH(QString, layout);
    QFETCH(QString, inserted);
    DocumentFixture f;
    SaveSetting("Settings", "Date", "old");
    frmDocument *doc = f.newDocument();
    doc->FillText("[]");
    doc->rtfText->setSelStart(1);
    QPointer<frmDate> dlg = new frmDate(f.main.get());
    dlg->show();
    // The layout is set before a row is picked, because a change in Text1 selects the own entry
    // and would undo the pick.
    dlg->Text1->setText(layout);
    if (row >= 0)
        dlg->List1->setCurrentRow(row);
    // Read before the click: OK destroys the dialog, and its list with it.
    const QString expected = inserted.isEmpty() ? dlg->List1->item(row)->text() : inserted;
    QCOMPARE(doc->rtfText->Text(), QString("[]"));

    dlg->Command1->click();
    QCOMPARE(doc->rtfText->Text(), "[" + expected + "]");
    QCOMPARE(stored(), layout);
    QTRY_VERIFY(dlg.isNull());
}

void TestFrmDate::okWithNothingSelected()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("text");
    QPointer<frmDate> dlg = new frmDate(f.main.get());
    dlg->show();
    QCOMPARE(selectedRow(dlg->List1), -1);
    dlg->Command1->click();
    QTRY_VERIFY(dlg.isNull());
    QCOMPARE(doc->rtfText->Text(), QString("text"));
    QVERIFY(!doc->isModified());
    // The (empty) own layout is stored all the same.
    QCOMPARE(stored(), QString());
}

void TestFrmDate::cancelKeepsSetting()
{
    DocumentFixture f;
    SaveSetting("Settings", "Date", "yyyy");
    frmDocument *doc = f.newDocument();
    doc->FillText("text");
    QPointer<frmDate> dlg = new frmDate(f.main.get());
    dlg->show();
    dlg->Text1->setText("dd");
    dlg->Command2->click();
    QTRY_VERIFY(dlg.isNull());
    QCOMPARE(stored(), QString("yyyy"));
    QCOMPARE(doc->rtfText->Text(), QString("text"));
}

void TestFrmDate::quickHelp()
{
    DocumentFixture f;
    frmDate dlg(f.main.get());
    f.prompts.expectMessage(MsgResult::Ok);
    dlg.Command3->click();
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(f.prompts.asked().size(), 1);
    QCOMPARE(f.prompts.asked().first().text,
             QString("In the format textbox:\r\n\r\nM=Month\r\nY=Year\r\nD=Day\r\n\r\n"
                     "Write these letters to describe the date.\r\nExample: 'MM,DD,YY'"));
}

void TestFrmDate::menuItemOpensIt()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("");
    f.main->show();
    QAction *item = f.main->menuItem("mnuDateTime");
    QVERIFY(item && item->isEnabled());
    // Registered before trigger(), since the modal dialog has to be answered while trigger() is
    // still running.
    whenModalOpens<frmDate>([](frmDate *dlg) {
        dlg->List1->setCurrentRow(17);
        dlg->Command1->click();
    });
    item->trigger();
    QTRY_VERIFY(!f.main->loadedWindow("frmDate"));
    // Row 17 is the long day name. Qt counts days from Monday as 1, so Wednesday is 3; the name
    // comes from the system locale, so the test holds in other languages.
    QCOMPARE(doc->rtfText->Text(), QLocale::system().dayName(3, QLocale::LongFormat));
}

TARNEL_TEST_MAIN(TestFrmDate)
#include "tst_frmdate.moc"
