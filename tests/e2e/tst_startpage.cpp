// End to end on a real X server: the program starts with a page named on the
// command line, shows it in the source editor, and the editor takes typed keys.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>

class TestStartPage : public QObject
{
    Q_OBJECT
private slots:
    void opensAndTypes();
};

void TestStartPage::opensAndTypes()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString path = env.writeFile("site/page.html", "<p>hello</p>\r\n");
    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QCOMPARE(doc->rtfText->Text(), QString("<p>hello</p>\r\n"));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() != nullptr, kEventWait);
    doc->rtfText->setSelStart(0);
    doc->rtfText->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(doc->rtfText->hasFocus() || doc->rtfText->isAncestorOf(QApplication::focusWidget()), kEventWait);
    QTest::keyClicks(QApplication::focusWidget(), "ab");
    QVERIFY(doc->rtfText->Text().startsWith("ab<p>hello</p>"));
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestStartPage)
#include "tst_startpage.moc"
