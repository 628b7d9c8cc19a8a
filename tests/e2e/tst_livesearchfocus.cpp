// End to end on a real X server: a word typed into the Search layer's box at a
// person's pace stays in the box in every view mode, while the live search
// scrolls the source to a hit far down a real page; the page is not touched.
#include "app/frmmain.h"
#include "commands/searchhits.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/previewbrowser.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

namespace {
constexpr int kWait = 30000;

// A person's pace: 150 to 250 ms between keys, never the same twice running.
int paceFor(int key)
{
    return 150 + (key * 37) % 101;
}

QString describe(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}
} // namespace

class TestLiveSearchFocus : public QObject
{
    Q_OBJECT
private slots:
    void typedWordStaysInTheBox_data();
    void typedWordStaysInTheBox();
};

void TestLiveSearchFocus::typedWordStaysInTheBox_data()
{
    QTest::addColumn<int>("button"); // the document toolbar's button, 0 for the start mode
    // A blank typed into the page just before: the preview reloads while the
    // word is typed.
    QTest::addColumn<bool>("editFirst");
    QTest::newRow("split (the default)") << 0 << false;
    QTest::newRow("split, right after an edit") << 0 << true;
    QTest::newRow("source") << 2 << false;
    QTest::newRow("preview") << 3 << false;
    QTest::newRow("design") << 4 << false;
}

void TestLiveSearchFocus::typedWordStaysInTheBox()
{
    QFETCH(int, button);
    QFETCH(bool, editFirst);
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    SaveSetting("Settings", "LiveSearch", "1");
    // The page is too long to colour whole; the person has been told so before.
    SaveSetting("Settings", "Bigfile", "False");
    // A long page whose word first stands some nine hundred lines down, and
    // whose beginnings ("ci", "cir", "circu") sit further and further down:
    // the source scrolls three times while the word is typed.
    const QString path = CopyDocPage(env, "library/math.html", "math.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!path.isEmpty());
    const QByteArray onDisk = TestEnv::readFile(path);
    const QString word = QStringLiteral("circumference");

    frmMain main;
    QVERIFY(StartOnPage(main, path));
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    CodeHighlight *ed = doc->rtfText;
    QTRY_VERIFY_WITH_TIMEOUT(!ed->Loading(), kWait);
    QString original = ed->Text();
    ed->setSelStart(0);

    if (button != 0) {
        doc->Toolbar1_ButtonClick(button);
        if (button == 4)
            QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait);
        // Showing a web view takes the activation away on Xvfb (no window
        // manager hands it back): ask for it again.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    }
    // The previews have settled: nothing loads behind the typing but what
    // the typing itself brings. A preview on screen has its page first, however
    // long a busy machine takes for it.
    if (doc->WebBrowser1->isVisible())
        QTRY_VERIFY_WITH_TIMEOUT(doc->WebBrowser1->loadCount() > 0, kWait);
    QTest::qWait(1500);
    QVERIFY(!doc->isModified());
    if (editFirst) {
        const qsizetype body = original.indexOf(QLatin1String("<body"));
        QVERIFY(body > 0);
        QTest::mouseClick(ed->richControl()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(ed->richControl()), kEventWait);
        ed->setSelStart(body);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::qWait(150);
        original.insert(body, QLatin1Char(' '));
        QCOMPARE(ed->Text(), original);
    }
    const QList<qsizetype> hits = FindAllHits(original, word);
    QVERIFY(!hits.isEmpty());

    // Edit > Search in document brings the layer forward; the person clicks
    // into its box and types.
    main.menuItem("mnuEditmnuEditSearch")->trigger();
    QTRY_VERIFY(main.Text1->isVisible());
    QTest::mouseClick(main.Text1, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(main.Text1), kEventWait);
    const int topBefore = ed->richControl()->verticalScrollBar()->value();

    for (int i = 0; i < word.size(); ++i) {
        // The key goes wherever the keyboard is, as a person's would.
        QTest::keyClick(QApplication::focusWidget(), word.at(i).toLatin1());
        QTest::qWait(paceFor(i));
        QVERIFY2(QApplication::focusWidget() == main.Text1,
                 qPrintable(QStringLiteral("after \"%1\" the keyboard is with %2")
                                .arg(word.left(i + 1), describe(QApplication::focusWidget()))));
    }
    // Whatever the scroll, the reload or the view arms runs out meanwhile.
    QTest::qWait(1500);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(main.Text1));
    QCOMPARE(main.Text1->text(), word);

    // The live search found the word far down the page, and the source went
    // there (in the views that show it).
    QCOMPARE(ed->SelStart(), hits.first());
    QCOMPARE(ed->SelText(), word);
    if (ed->isVisible())
        QVERIFY(ed->richControl()->verticalScrollBar()->value() > topBefore);

    // Not a letter reached the page.
    QCOMPARE(ed->Text(), original);
    QCOMPARE(doc->isModified(), editFirst);
    QCOMPARE(TestEnv::readFile(path), onDisk);
    QVERIFY(prompts.asked().isEmpty());
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestLiveSearchFocus)
#include "tst_livesearchfocus.moc"
