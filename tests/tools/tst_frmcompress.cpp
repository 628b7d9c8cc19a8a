// The Compress Source dialog on a real document: Start, Cancel while it runs, OK and Cancel when finished.
#include "../document/tst_frmdocument_fixture.h"

#include "tools/frmcompress.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

// Runs the dialog over one shared page and checks that the document changes only when OK is
// clicked. The passes work on the dialog's own copy, driven by the event loop, so the tests wait
// on Label1 to know how far they have come.
class TestFrmCompress : public QObject
{
    Q_OBJECT
private slots:
    void startThenOk();
    void cancel_data();
    void cancel();
};

namespace {

// Gives the passes something of each kind to shorten: long tag names, line breaks, a run of three
// blanks and a needless </img>, next to a blank paragraph that must survive.
const QString kPage = QStringLiteral("<html>\r\n<body>\r\n<STRONG>bold</STRONG>   <em>x</em>\r\n<p> </p>\r\n"
                                     "<img src=\"a.gif\"></img>\r\n</body>\r\n</html>\r\n");

} // namespace

void TestFrmCompress::startThenOk()
{
    DocumentFixture fx;
    frmDocument *doc = fx.newDocument();
    QVERIFY(doc);
    doc->FillText(kPage);
    QVERIFY(!doc->isModified());

    // The dialog deletes itself after closing; QPointer turns null then, which is how the test
    // sees that it has gone.
    QPointer<frmCompress> dlg = new frmCompress(fx.main.get());
    dlg->show();
    QCOMPARE(dlg->Label3->text(), QString("100%"));
    QCOMPARE(dlg->ProgressBar1->value(), 100);
    QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    QCOMPARE(dlg->Command1->text(), QString("&OK"));
    // Command1 is first Start and then OK, so it stays disabled until the passes end and the copy
    // is complete.
    QVERIFY(!dlg->Command1->isEnabled());
    QVERIFY(dlg->Check1->isHidden());
    QTRY_COMPARE(dlg->Label1->text(), QString("Finished!"));
    QVERIFY(dlg->Command1->isEnabled());

    // The blanks between the words stay, one each; the blank paragraph keeps its blank.
    const QString expected = "<html><body> <b>bold</b> <i>x</i> <p> </p> <img src=\"a.gif\"> </body> </html> ";
    QCOMPARE(dlg->workingCopy(), expected);
    // The page has 105 characters and the result 77, which gives 73 percent of the original size.
    const int percent = qRound(100.0 * expected.size() / kPage.size());
    QCOMPARE(dlg->Label3->text(), QString::number(percent) + "%");
    QCOMPARE(dlg->ProgressBar1->value(), percent);
    // Finishing alone writes nothing back; the text must still be the old one until the click
    // below.
    QCOMPARE(doc->rtfText->Text(), kPage);

    QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    QTRY_VERIFY(!dlg);
    QCOMPARE(doc->rtfText->Text(), expected);
    QVERIFY(doc->isModified());
}

void TestFrmCompress::cancel_data()
{
    QTest::addColumn<bool>("finishFirst");
    QTest::newRow("while the passes run") << false;
    QTest::newRow("after they finished") << true;
}

void TestFrmCompress::cancel()
{
    QFETCH(bool, finishFirst);
    DocumentFixture fx;
    frmDocument *doc = fx.newDocument();
    QVERIFY(doc);
    doc->FillText(kPage);

    QPointer<frmCompress> dlg = new frmCompress(fx.main.get());
    dlg->show();
    QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    // Waiting for the running caption makes sure that Cancel arrives after the passes have begun,
    // not before.
    if (finishFirst)
        QTRY_COMPARE(dlg->Label1->text(), QString("Finished!"));
    else
        QTRY_COMPARE(dlg->Label1->text(), QString("Now compressing..."));
    QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    QTRY_VERIFY(!dlg);
    QTest::qWait(20); // no pass may run on after the close
    QCOMPARE(doc->rtfText->Text(), kPage);
    QVERIFY(!doc->isModified());
}

TARNEL_TEST_MAIN(TestFrmCompress)
#include "tst_frmcompress.moc"
