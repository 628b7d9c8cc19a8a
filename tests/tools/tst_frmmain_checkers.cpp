// The built-in checkers on the main window: the toolbox tag list, List5, the Check! button, the progress bar and a document closed mid-check.
#include "document/tst_frmdocument_fixture.h"

#include <QApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QStringList lines(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Calls ErrorChecking and ErrorCheck directly on a real main window and reads their findings from
// List5. Command3's caption acts as the run flag: the tests set it to "Stop" before a check, as a
// running check expects, and the check puts "Check!" back at its end. Both checks let events
// through while they work, which the tests use to interfere halfway with a zero timer.
class TestFrmMainCheckers : public QObject
{
    Q_OBJECT
private slots:
    void checksTheActiveDocumentWithoutChangingIt();
    void stopCaptionDuringThePump();
    void closingTheDocumentEndsTheCheck();
    void noDocument();
};

void TestFrmMainCheckers::checksTheActiveDocumentWithoutChangingIt()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    const QString text = "<html><title>t</title><b>x</html>";
    doc->rtfText->setText(text);
    // Clears the modified mark after the text is set, so that isModified() at the end tells only
    // of what the checks did.
    doc->Modyfied->setText("0");
    f.main->List4->clear();
    // The pair <B></B> is what makes the check compare opening and closing tags; the text has one
    // <b> and no </b>, hence "1 more".
    f.main->List4->addItems({"<BR>", "<B></B>"});
    f.main->Command3->setText("Stop");
    f.main->ErrorChecking();
    const QStringList checked = lines(f.main->List5);
    QVERIFY(checked.contains("There are 1 more <B> than </B>"));
    QCOMPARE(checked.last(), QString("Totally 0 warnings"));
    QCOMPARE(f.main->Command3->text(), QString("Check!"));

    // The first check has set the caption back to "Check!", so it must read "Stop" again before
    // the second.
    f.main->Command3->setText("Stop");
    f.main->ErrorCheck();
    QCOMPARE(lines(f.main->List5).first(), "Checking " + doc->Caption() + " for errors...");
    QCOMPARE(lines(f.main->List5).last(), QString("Total Errors: 0"));
    QCOMPARE(f.main->Command3->text(), QString("Check!"));
    QVERIFY(!QApplication::overrideCursor());
    auto *bar = f.main->findChild<QProgressBar *>("CheckProgress");
    QVERIFY(bar);
    QVERIFY(bar->isHidden());
    // The bar runs to 100 for each character: 33 characters make 3300.
    QCOMPARE(bar->maximum(), int(text.size()) * 100);
    QCOMPARE(doc->rtfText->Text(), text);
    QVERIFY(!doc->isModified());
}

void TestFrmMainCheckers::stopCaptionDuringThePump()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    doc->rtfText->setText("<b>x</b>");
    f.main->List4->clear();
    f.main->List4->addItems({"<B></B>", "<I></I>"});
    f.main->Command3->setText("Stop");
    // The call below blocks, so this timer can only fire when the check itself lets events
    // through.
    QTimer::singleShot(0, f.main.get(), [&f] { f.main->Command3->setText("Check!"); });
    f.main->ErrorChecking();
    // Only the heading is there: no line about the unclosed pair and no total, because the changed
    // caption ended the check first.
    QCOMPARE(lines(f.main->List5), (QStringList{"Checking document for errors", QString(28, '-'), " "}));
}

void TestFrmMainCheckers::closingTheDocumentEndsTheCheck()
{
    DocumentFixture f;
    frmDocument *doc = f.newDocument();
    // A script tag left open would be reported if the check reached its end, so the missing
    // message below proves that it stopped early.
    doc->rtfText->setText("<script>" + QString(400, 'x'));
    doc->Modyfied->setText("0");
    f.main->Command3->setText("Stop");
    // Once the window is closed, doc must not be used again; the lines below look only at the main
    // window.
    QTimer::singleShot(0, f.main.get(), [&f, doc] { f.windowOf(doc)->close(); });
    f.main->ErrorCheck();
    QCOMPARE(f.openCount(), 0);
    const QStringList checked = lines(f.main->List5);
    QVERIFY(!checked.contains("No end of script tag..."));
    QCOMPARE(checked.mid(checked.size() - 3), (QStringList{"", QString(45, '-'), "Total Errors: 0"}));
    QCOMPARE(f.main->Command3->text(), QString("Check!"));
    QVERIFY(!QApplication::overrideCursor());
}

void TestFrmMainCheckers::noDocument()
{
    DocumentFixture f;
    f.main->List5->addItem("old");
    f.main->Command3->setText("Stop");
    f.main->ErrorChecking();
    // With no document open, ErrorChecking leaves the list as it was, whereas ErrorCheck clears it
    // and still writes its closing lines.
    QCOMPARE(lines(f.main->List5), QStringList{"old"});
    f.main->ErrorCheck();
    QCOMPARE(lines(f.main->List5), (QStringList{"", "", QString(45, '-'), "Total Errors: 0"}));
    QCOMPARE(f.main->Command3->text(), QString("Check!"));
}

TARNEL_TEST_MAIN(TestFrmMainCheckers)
#include "tst_frmmain_checkers.moc"
