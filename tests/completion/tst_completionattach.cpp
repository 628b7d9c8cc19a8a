#include "completion/completionattach.h"
#include "completion/completioncontroller.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "support/testenv.h"
#include "widgets/popuplist.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

class TestCompletionAttach : public QObject
{
    Q_OBJECT
private slots:
    void documentWindowRunsTheCompletion();
};

void TestCompletionAttach::documentWindowRunsTheCompletion()
{
    TestEnv env;
    frmDocument doc;
    CompletionController *c = AttachCompletion(&doc);
    doc.resize(600, 400);
    // The editor's first margin refresh closes the popups once; let it pass.
    QSignalSpy firstRefresh(doc.rtfText, &CodeHighlight::RemoveLists);
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
    if (firstRefresh.isEmpty())
        firstRefresh.wait(2000);
    doc.rtfText->setText("<p>");
    doc.rtfText->setSelStart(3);
    doc.KeyDone = false;
    doc.Modyfied->setText("0");

    // Typing goes through the completion: the window's flags follow.
    QTest::keyClicks(doc.rtfText->richControl(), "<");
    QVERIFY(doc.KeyDone);
    QCOMPARE(doc.Modyfied->text(), QString("1"));
    QTRY_VERIFY(c->List2()->isVisible());
    QCOMPARE(doc.findChild<PopupList *>("List2"), c->List2());

    // The window's RemoveLists (its view switch, the editor's scrolling) closes the popups.
    doc.RemoveLists();
    QVERIFY(!c->List2()->isVisible());

    // Texts go in with the tag-case rule of the shared insert routine.
    doc.Modyfied->setText("0");
    QTest::keyClick(doc.rtfText->richControl(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(doc.rtfText->Text(), QString("<p><<b></b>"));
    QCOMPARE(doc.Modyfied->text(), QString("1"));
}

TARNEL_TEST_MAIN(TestCompletionAttach)
#include "tst_completionattach.moc"
