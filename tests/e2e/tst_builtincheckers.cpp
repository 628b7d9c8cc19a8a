// End to end on a real X server: both built-in checkers over a real page list their findings in the Error Checker and leave the page as it was.
#include "e2e/e2e_program.h"
#include "support/scriptedprompts.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestBuiltinCheckersE2e : public QObject
{
    Q_OBJECT
private slots:
    void bothCheckersOverARealPage();
};

void TestBuiltinCheckersE2e::bothCheckersOverARealPage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    frmMain main;
    StartedPage page;
    QVERIFY(StartOnDocPage(env, main, "about.html", "site/about.html", page));
    QVERIFY(main.List4->count() > 100);
    auto listed = [&main] {
        QStringList out;
        for (int i = 0; i < main.List5->count(); ++i)
            out << main.List5->item(i)->text();
        return out;
    };

    main.Command3->setText("Stop");
    main.ErrorChecking();
    QStringList lines = listed();
    QCOMPARE(lines.first(), QString("Checking document for errors"));
    // The page's html tag carries attributes, which this check does not take.
    QVERIFY(lines.contains("A HTML document must include the <HTML> tag"));
    QVERIFY(lines.last().startsWith("Totally "));
    QCOMPARE(main.Command3->text(), QString("Check!"));

    main.Command3->setText("Stop");
    main.ErrorCheck();
    lines = listed();
    QCOMPARE(lines.first(), "Checking " + page.doc->Caption() + " for errors...");
    // Script tags with attributes are not taken as script starts.
    QVERIFY(lines.filter("New script starts before previous script is finished . (Char: ").size() > 0);
    QVERIFY(lines.last().startsWith("Total Errors: "));
    QVERIFY(!QApplication::overrideCursor());

    QCOMPARE(page.doc->rtfText->Text(), page.original);
    QVERIFY(!page.doc->isModified());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestBuiltinCheckersE2e)
#include "tst_builtincheckers.moc"
