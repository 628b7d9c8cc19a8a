// The keywords wizard on real document windows: where the tag lands, Cancel, and repeated Next.
#include "dialogs/page/frmkeywords.h"
#include "document/codehighlight.h"
#include "document/tst_frmdocument_fixture.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Walks the keywords wizard through its two steps on a real document. The first press of Command5
// analyses the text, fills List2 and sets Step to 1; the second writes one tag from the ticked
// words and closes the window. The document must stay untouched until that second press. Since the
// analysis lets events through, two tests send a click into the middle of it with a zero timer,
// and settle then carries out the deletion that closing leaves pending.
class TestKeywordsWizard : public QObject
{
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
    void cancelDuringAnalysis();
    void quickNextsWriteOneTag();
    void withoutDocument();
};

namespace {

// Ticks the items whose whole text is among the words. A word that is not in the list is passed
// over silently, and the order of the words has no effect: river and garden are written as
// garden,river, in the order of the list.
void tick(frmKeywords *dlg, const QStringList &words)
{
    for (int i = 0; i < dlg->List2->count(); ++i)
        if (words.contains(dlg->List2->item(i)->text()))
            dlg->List2->item(i)->setCheckState(Qt::Checked);
}

void settle()
{
    // Processing events does not by itself deliver deletions posted outside an event loop, so
    // these are sent explicitly. Without that the checks for a null pointer after closing would
    // fail.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

void TestKeywordsWizard::placement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("expected");
    // The old tag is recognised in capitals and replaced where it stands, although the caret is at
    // 0.
    QTest::newRow("keywords tag in capitals replaced")
        << "<HEAD><META NAME=\"KEYWORDS\" CONTENT=\"old\"></HEAD><BODY>Garden river</BODY>" << 0 << 0
        << QStringList{"river", "garden"}
        << "<HEAD><meta name=\"keywords\" content=\"garden,river\"></HEAD><BODY>Garden river</BODY>";
    // The word occurs only in the content of the description, so that tag is kept. The new one
    // goes on a line of its own directly behind the head tag.
    QTest::newRow("description mentioning keywords kept")
        << "<html>\r\n<head>\r\n<meta name=\"description\" content=\"keywords here\">\r\n</head>\r\n<body>Garden</body>"
        << 0 << 0 << QStringList{"garden"}
        << "<html>\r\n<head>\r\n<meta name=\"keywords\" content=\"garden\">\r\n<meta name=\"description\" content=\"keywords here\">\r\n</head>\r\n<body>Garden</body>";
    // With neither a keywords tag nor a head, the selection is replaced: start 3 is behind the p
    // tag and length 6 covers "Garden". No line break is added in this case.
    QTest::newRow("at the caret over a selection")
        << "<p>Garden river</p>" << 3 << 6 << QStringList{"river"} << "<p><meta name=\"keywords\" content=\"river\"> river</p>";
    // Having no words ticked still writes a tag, with empty content.
    QTest::newRow("nothing ticked")
        << "<head></head><p>Garden</p>" << 0 << 0 << QStringList{}
        << "<head>\r\n<meta name=\"keywords\" content=\"\"></head><p>Garden</p>";
}

void TestKeywordsWizard::placement()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QStringList, ticked);
    QFETCH(QString, expected);
    DocumentFixture fx;
    frmDocument *doc = fx.newDocument();
    doc->FillText(text);
    doc->rtfText->setSelStart(selStart);
    doc->rtfText->setSelLength(selLength);
    // Checked up front so that the modified flag at the end can be put down to the wizard.
    QVERIFY(!doc->isModified());
    QPointer<frmKeywords> dlg = new frmKeywords(fx.main.get());
    dlg->show();
    dlg->Command5->click();
    QCOMPARE(dlg->Step, 1);
    // The first step reads the document and leaves its text alone.
    QCOMPARE(doc->rtfText->Text(), text);
    tick(dlg, ticked);
    dlg->Command5->click();
    settle();
    QVERIFY(!dlg);
    QCOMPARE(doc->rtfText->Text(), expected);
    QVERIFY(doc->isModified());
}

void TestKeywordsWizard::cancelDuringAnalysis()
{
    DocumentFixture fx;
    frmDocument *doc = fx.newDocument();
    const QString text = "<head></head><p>Garden river</p>";
    doc->rtfText->setText(text);
    QPointer<frmKeywords> dlg = new frmKeywords(fx.main.get());
    dlg->show();
    // The click arrives while the analysis lets the window repaint.
    QTimer::singleShot(0, dlg->Command7, &QPushButton::click);
    // The click on Command7 is handled while this call is still running, so the window has to live
    // on until the call returns. It is gone only after settle.
    dlg->Command5->click();
    settle();
    QVERIFY(!dlg);
    QCOMPARE(doc->rtfText->Text(), text);
}

void TestKeywordsWizard::quickNextsWriteOneTag()
{
    DocumentFixture fx;
    frmDocument *doc = fx.newDocument();
    doc->rtfText->setText("<head></head><p>Garden</p>");
    QPointer<frmKeywords> dlg = new frmKeywords(fx.main.get());
    dlg->show();
    // A second Next during the analysis neither starts it again nor writes.
    QTimer::singleShot(0, dlg->Command5, [dlg] { dlg->Command5_Click(); });
    // The timer calls the slot directly, so it gets through even if the button is disabled during
    // the analysis. Step must then be 1, as a second press that counted would have written the
    // tag.
    dlg->Command5->click();
    settle();
    QVERIFY(dlg);
    QCOMPARE(dlg->Step, 1);
    QCOMPARE(doc->rtfText->Text(), QString("<head></head><p>Garden</p>"));
    dlg->Command5_Click();
    // The call before this writes and closes, but the object may still exist because its deletion
    // is deferred. A further call on it must not add a second tag.
    if (dlg)
        dlg->Command5_Click();
    settle();
    QVERIFY(!dlg);
    QCOMPARE(doc->rtfText->Text(), QString("<head>\r\n<meta name=\"keywords\" content=\"\"></head><p>Garden</p>"));
}

void TestKeywordsWizard::withoutDocument()
{
    DocumentFixture fx;
    QPointer<frmKeywords> dlg = new frmKeywords(fx.main.get());
    dlg->show();
    dlg->Command5->click();
    // With no document there is nothing to analyse, yet the wizard still goes on to its second
    // step and closes there.
    QCOMPARE(dlg->List2->count(), 0);
    dlg->Command5->click();
    settle();
    QVERIFY(!dlg);
    QCOMPARE(fx.openCount(), 0);
}

// The wizard is a widget, so this test needs a full application object.
QTEST_MAIN(TestKeywordsWizard)
#include "tst_frmkeywords.moc"
