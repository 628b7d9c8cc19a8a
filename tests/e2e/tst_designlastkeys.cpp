// End to end on a real X server: a phrase typed at a person's pace into the
// design view, the HTML view asked for a moment after the last key, then Save:
// the file holds every letter, on a small page and on a large one.
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QTest>
#include <QWebEngineView>

namespace {
constexpr int kPace = 130;       // ms a key
constexpr int kAfterLastKey = 200;
const QString kPhrase = QStringLiteral("a new item typed in design");
} // namespace

class TestDesignLastKeys : public QObject
{
    Q_OBJECT
private slots:
    void everyLetterIsSaved_data();
    void everyLetterIsSaved();
};

void TestDesignLastKeys::everyLetterIsSaved_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("after"); // the caret goes to the end of the line holding it; empty: the page's end
    // Each page several times: a letter lost now and then is lost.
    for (int run = 1; run <= 3; ++run) {
        QTest::addRow("new list item, run %d", run) << "tutorial/appetite.html" << "are necessary.";
        QTest::addRow("large page, run %d", run) << "library/stdtypes.html" << "";
    }
}

void TestDesignLastKeys::everyLetterIsSaved()
{
    QFETCH(QString, page);
    QFETCH(QString, after);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    // The large page is coloured as any other: no notice at the start.
    SaveSetting("Settings", "LargeFile", "1000000");
    frmMain main;
    StartedPage started;
    QVERIFY(StartOnDocPage(env, main, page, QStringLiteral("site/") + page.section('/', -1), started));
    frmDocument *doc = started.doc;
    QVERIFY(!started.original.contains(kPhrase));

    QWebEngineView *view = DesignViewWithKeys(main, doc, kEventWait);
    QVERIFY(view);
    QWidget *keys = view->focusProxy();
    if (after.isEmpty()) {
        QTest::keyClick(keys, Qt::Key_End, Qt::ControlModifier);
    } else {
        QVERIFY(PlacePageCaret(view, after));
        QTest::keyClick(keys, Qt::Key_End);
    }
    QTest::keyClick(keys, Qt::Key_Return);
    TypeSlowly(keys, kPhrase, kPace);
    QTest::qWait(kAfterLastKey);

    // The HTML view by its key, then Save by its key, as a person does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(doc->Status->text(), QString("HTML"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    // The file is the judge, read by another reader than the program's.
    const QString saved = ReadByPython(doc->Caption(), QStringLiteral("utf-8"));
    const qsizetype typed = saved.indexOf(kPhrase.left(10));
    QVERIFY2(saved.contains(kPhrase),
             qPrintable(QStringLiteral("not saved whole; the file has: ") + (typed < 0 ? QString() : saved.mid(typed, 40))));
    QVERIFY(prompts.messages().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestDesignLastKeys)
#include "tst_designlastkeys.moc"
