// The sound dialog on real document windows: its two tabs, the typed balance, the hidden player and picked files.
#include "dialogs/elements/frmsound.h"
#include "document/tst_frmdocument_fixture.h"
#include "support/whenmodal.h"
#include "widgets/fbutton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

// Tests the sound dialog, whose current tab decides which tag Command1 inserts: bgsound or embed.
// Questions, messages and file pickers are answered by f.prompts, so the answers must be queued
// before the click or key that asks for them. The browse tests also need a document with a path,
// which savedDocument provides, because the address entered depends on the folder the document is
// in. The remaining tests fill in the fields and compare the inserted tag.
class TestFrmSound : public QObject
{
    Q_OBJECT
private slots:
    void opensOnEmbed();
    void backgroundSoundFromTheMenu();
    void hiddenPlayer();
    void typedBalance_data();
    void typedBalance();
    void browse_data();
    void browse();
    void cancelledPickChangesNothing();
};

namespace {

// Makes a document count as saved by giving it a full path as its caption. The folder is created,
// but no page is written there; the path alone is what picked files are measured against.
frmDocument *savedDocument(DocumentFixture &f, const QString &relative)
{
    frmDocument *doc = f.newDocument();
    const QString path = f.env.scratch() + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    doc->setCaption(path);
    return doc;
}

} // namespace

void TestFrmSound::opensOnEmbed()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    whenModalOpens<frmSound>([](frmSound *dlg) {
        QCOMPARE(dlg->windowTitle(), QString("Sound"));
        QCOMPARE(dlg->SSTab1->currentIndex(), 1);
        QCOMPARE(dlg->SSTab1->tabText(0), QString("BGSound"));
        QCOMPARE(dlg->SSTab1->tabText(1), QString("Embed"));
        QCOMPARE(dlg->HScroll1->minimum(), -10000);
        QCOMPARE(dlg->HScroll1->maximum(), 10000);
        QCOMPARE(dlg->HScroll2->minimum(), -10000);
        QCOMPARE(dlg->HScroll2->maximum(), 0);
        QCOMPARE(dlg->HScroll1->pageStep(), 1000);
        dlg->Command1->click();
    });
    f.main->menuItem("mnuSound")->trigger();
    // Accepting the dialog untouched still writes the three switches, each as False, while fields
    // left empty, such as the source, add no attribute.
    QCOMPARE(doc->rtfText->Text(), QString("<embed loop=\"False\" autostart=\"False\" hidden=\"False\">"));
    QVERIFY(doc->isModified());
}

void TestFrmSound::backgroundSoundFromTheMenu()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->FillText("<head></head>");
    doc->rtfText->setSelStart(6);
    whenModalOpens<frmSound>([](frmSound *dlg) {
        // The dialog opens on the Embed tab, so the test has to switch before Command1 will insert
        // a bgsound tag.
        dlg->SSTab1->setCurrentIndex(0);
        dlg->Combo1->setEditText("a.wav");
        dlg->Combo2->setCurrentIndex(dlg->Combo2->findText("Infinite"));
        // Zero is the upper end of the volume bar but the middle of the balance bar, so -500 and
        // -1000 lie within their ranges and are written unchanged.
        dlg->HScroll1->setValue(-500);
        dlg->HScroll2->setValue(-1000);
        QTest::keyClicks(dlg->Text1, "2");
        // What the other tab holds does not matter.
        dlg->Combo4->setEditText("b.mid");
        dlg->Command1->click();
    });
    f.main->menuItem("mnuSound")->trigger();
    QCOMPARE(doc->rtfText->Text(),
             QString("<head><bgsound src=\"a.wav\" loop=\"Infinite\" balance=\"-500\" volume=\"-1000\" "
                     "delay=\"2\"></head>"));
}

void TestFrmSound::hiddenPlayer()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    frmSound *dlg = new frmSound(f.main.get());
    dlg->show();
    QTest::keyClicks(dlg->Text3, "100");
    QTest::keyClicks(dlg->Text4, "40");
    QVERIFY(dlg->Text3->isEnabled());
    // Clicks near the left edge, where the tick box is drawn. The middle of a wide check box can
    // lie beyond its label, where a click does not toggle it.
    QTest::mouseClick(dlg->Check3, Qt::LeftButton, {}, QPoint(4, dlg->Check3->height() / 2));
    QVERIFY(dlg->Check3->isChecked());
    QVERIFY(!dlg->Text3->isEnabled());
    QVERIFY(!dlg->Text4->isEnabled());
    // Changing the state from code must switch the two fields as well, not just a mouse click.
    dlg->Check3->setChecked(false);
    QVERIFY(dlg->Text3->isEnabled() && dlg->Text4->isEnabled());
    dlg->Check3->setChecked(true);
    dlg->Command1->click();
    // The 100 and 40 are still in the disabled fields, yet the tag has no width or height: a
    // hidden player leaves them out.
    QCOMPARE(doc->rtfText->Text(), QString("<embed loop=\"False\" autostart=\"False\" hidden=\"True\">"));
}

void TestFrmSound::typedBalance_data()
{
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<int>("balance");

    QTest::newRow("lowest") << std::optional<QString>("-10000") << -10000;
    QTest::newRow("highest") << std::optional<QString>("10000") << 10000;
    // One above the range is refused, not pulled back to 10000: the bar keeps the 250 it had
    // before the question.
    QTest::newRow("over") << std::optional<QString>("10001") << 250;
    QTest::newRow("word") << std::optional<QString>("left") << 250;
    QTest::newRow("empty") << std::optional<QString>("") << 250;
    // An empty optional stands for a cancelled question, unlike the row above, where the question
    // is accepted with no text.
    QTest::newRow("cancelled") << std::optional<QString>() << 250;
}

void TestFrmSound::typedBalance()
{
    QFETCH(std::optional<QString>, answer);
    QFETCH(int, balance);
    DocumentFixture f;
    f.newDocument();
    frmSound dlg(f.main.get());
    dlg.show();
    dlg.SSTab1->setCurrentIndex(0);
    // Starting at 250 tells a refused answer apart from one that resets the bar to zero.
    dlg.HScroll1->setValue(250);
    f.prompts.expectInput(answer);
    QTest::keyClick(dlg.HScroll1, Qt::Key_Return);
    QVERIFY(f.prompts.allAnswered());
    // value(0) gives a default entry when nothing was asked, so the comparison fails cleanly
    // instead of reading past the end of the list.
    QCOMPARE(f.prompts.asked().value(0).text, QString("Input value (-10 000 - 10 000)"));
    QCOMPARE(dlg.HScroll1->value(), balance);
    // Enter on the bar is taken by the question: the dialog is still open.
    QVERIFY(dlg.isVisible());
    // Other keys only move the bar; the volume bar asks nothing.
    QTest::keyClick(dlg.HScroll2, Qt::Key_Return);
    // The count is still 1 from the balance bar, so Enter on the volume bar added no question.
    QCOMPARE(f.prompts.asked().size(), 1);
    dlg.close();
}

void TestFrmSound::browse_data()
{
    QTest::addColumn<QString>("picked"); // relative to the scratch folder
    QTest::addColumn<bool>("untitled");
    QTest::addColumn<QString>("address"); // "*" stands for the picked file's full path

    QTest::newRow("untitled") << "site/a.wav" << true << "file://*";
    QTest::newRow("same folder") << "site/a.wav" << false << "a.wav";
    QTest::newRow("subfolder") << "site/sub/b.mid" << false << "sub/b.mid";
    // The page is in site and the sound one level above it, so the address has to climb out with
    // ../ first.
    QTest::newRow("parent") << "c.wav" << false << "../c.wav";
}

void TestFrmSound::browse()
{
    QFETCH(QString, picked);
    QFETCH(bool, untitled);
    QFETCH(QString, address);
    DocumentFixture f;
    const QString file = f.env.writeFile(picked, "RIFF");
    address.replace("*", file);
    frmDocument *doc = untitled ? f.newDocument() : savedDocument(f, "site/page.html");
    QCOMPARE(doc->isUntitled(), untitled);
    frmSound dlg(f.main.get());
    dlg.show();
    // Each browse button fills the combo of its own tab. The message about saving is expected anew
    // for both buttons, so it is not shown just once per dialog.
    for (auto [button, box] : {std::pair{dlg.FButton1, dlg.Combo1}, std::pair{dlg.FButton2, dlg.Combo4}}) {
        f.prompts.expectOpenFile(file);
        if (untitled)
            f.prompts.expectMessage(MsgResult::Ok, "You should save your document before using this feature.");
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(f.prompts.allAnswered());
        QCOMPARE(f.prompts.lastFileRequest.title, QString("Open Sound"));
        // This is the filter the picker is opened with, so it is the same for the row that picks a
        // .mid file.
        QCOMPARE(f.prompts.lastFileRequest.selectedFilter, QString("Wav files (*.wav)"));
        QCOMPARE(box->currentText(), address);
    }
    dlg.close();
    // Picking a file only fills in the dialog; the document stays empty until the dialog is
    // accepted.
    QCOMPARE(doc->rtfText->Text(), QString());
}

void TestFrmSound::cancelledPickChangesNothing()
{
    DocumentFixture f;
    savedDocument(f, "site/page.html");
    const QString file = f.env.writeFile("site/a.wav", "RIFF");
    frmSound dlg(f.main.get());
    dlg.show();
    // The answers are used in the order they are queued: a real file, a cancelled picker, then an
    // empty name. The last two must both leave the fields alone.
    f.prompts.expectOpenFile(file).expectOpenFile(std::nullopt).expectOpenFile(QString());
    QTest::mouseClick(dlg.FButton2, Qt::LeftButton);
    QCOMPARE(dlg.Combo4->currentText(), QString("a.wav"));
    // A later pick cancelled enters the earlier file nowhere.
    dlg.Combo4->setEditText("typed.wav");
    QTest::mouseClick(dlg.FButton2, Qt::LeftButton);
    QCOMPARE(dlg.Combo4->currentText(), QString("typed.wav"));
    QTest::mouseClick(dlg.FButton1, Qt::LeftButton);
    QCOMPARE(dlg.Combo1->currentText(), QString());
    QVERIFY(f.prompts.allAnswered());
    dlg.close();
}

QTEST_MAIN(TestFrmSound)
#include "tst_frmsound.moc"
