// End to end on a real X server: pages opened from a local HTTP server keep the encoding they came in when saved, a large page goes in piece by piece, and an endless or huge answer is stopped at its size limit while the window stays usable.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "e2e/e2e_program.h"
#include "support/localhttpserver.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "web/openurl.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <QTimer>

class TestOpenFromWebPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void latin1PageIsSavedInLatin1_data();
    void latin1PageIsSavedInLatin1();
    void largePageGoesInPieceByPiece();
    void endlessAndHugeAnswersStop_data();
    void endlessAndHugeAnswersStop();
    void closeWorksDuringAFetch();
    void closeAfterAFailedAddress();
};

namespace {

constexpr qint64 kMB = qint64(1) << 20;

// Types text into a widget at a person's pace.
// File > Open from Web, the address typed into its box, Open clicked; the
// window, or nullptr when it never showed. The fetch waits inside the click:
// during, when given, runs while it waits, once ready() holds.
OpenUrl *openAddress(frmMain &main, const QString &address, std::function<bool()> ready = {},
                     std::function<void(OpenUrl *)> during = {})
{
    if (!ClickMenuItem(main, "mnuFile", "mnuOpenFromWeb"))
        return nullptr;
    OpenUrl *w = nullptr;
    if (!QTest::qWaitFor([&] { return (w = qobject_cast<OpenUrl *>(main.loadedWindow("OpenUrl"))) && w->isVisible(); }))
        return nullptr;
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w, kEventWait))
        return nullptr;
    w->Combo1->setFocus();
    w->Combo1->lineEdit()->selectAll();
    TypeSlowly(w->Combo1->lineEdit(), address);
    if (w->Combo1->currentText() != address)
        return nullptr;
    if (during) {
        auto *poll = new QTimer;
        QPointer<OpenUrl> window = w;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, ready, during, window] {
            if (!ready())
                return;
            poll->stop();
            poll->deleteLater();
            if (window)
                during(window);
        });
        poll->start(20);
    }
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    return w;
}

// A stream of 256 KiB pieces of page text; length -1 stands for endless, cut
// at 1 GiB so the server always stops by itself.
std::function<QByteArray(qint64)> pieces(qint64 length)
{
    return [length](qint64 index) {
        const qint64 piece = 256 * 1024;
        const qint64 end = length < 0 ? qint64(1) << 30 : length;
        const qint64 at = index * piece;
        if (at >= end)
            return QByteArray();
        QByteArray out = QByteArray("<p>more</p>\n").repeated(int(piece / 12) + 1);
        out.truncate(int(qMin(piece, end - at)));
        return out;
    };
}

} // namespace

void TestOpenFromWebPages::init()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
}

void TestOpenFromWebPages::latin1PageIsSavedInLatin1_data()
{
    QTest::addColumn<bool>("inHeader"); // the charset in the HTTP header, else in the page
    QTest::newRow("declared by the page") << false;
    QTest::newRow("declared by the server") << true;
}

void TestOpenFromWebPages::latin1PageIsSavedInLatin1()
{
    QFETCH(bool, inHeader);
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    // A real page, made ISO-8859-1 as older sites are: one byte for each "©".
    const QString source = CopyDocPage(env, "copyright.html", "utf8.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!source.isEmpty());
    QString text = QString::fromUtf8(TestEnv::readFile(source));
    QVERIFY(text.contains(QChar(0xA9)));
    text.replace("<meta charset=\"utf-8\" />",
                 inHeader ? QString() : QString("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\" />"));
    QStringEncoder latin1(QStringEncoder::Latin1);
    const QByteArray bytes = latin1.encode(text);
    QVERIFY(!latin1.hasError());
    QVERIFY(bytes.contains("\xA9 "));
    LocalHttpServer server;
    server.setAnswer("/copyright.html", 200, bytes,
                     inHeader ? QByteArray("text/html; charset=ISO-8859-1") : QByteArray("text/html"));

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    QPointer<OpenUrl> w = openAddress(main, server.url("/copyright.html"));
    QVERIFY(w);
    QTRY_VERIFY(!w);
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    QTRY_VERIFY(!doc->rtfText->Loading());
    QCOMPARE(doc->Status->text(), QString("Split"));
    QVERIFY(doc->rtfText->Text().contains(QString::fromUtf8("\u00A9 2001")));

    // A line typed at the end of the page, then Ctrl+S and a name for it.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main, kEventWait));
    QPlainTextEdit *rich = doc->rtfText->richControl();
    rich->setFocus();
    QTest::keyClick(rich, Qt::Key_End, Qt::ControlModifier);
    const QString typed = "<p>Seen</p>";
    TypeSlowly(rich, typed);
    const QString saved = env.scratch() + "/saved.html";
    prompts.expectSaveFile(saved);
    QTest::keyClick(rich, Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(saved));
    QVERIFY(prompts.allAnswered());
    // Read back: still one byte for each "©", the page's own bytes, and the
    // line typed.
    const QByteArray written = TestEnv::readFile(saved);
    QCOMPARE(written, bytes + typed.toLatin1());
    QVERIFY(!written.contains("\xC2\xA9"));
    fMainForm = nullptr;
}

void TestOpenFromWebPages::largePageGoesInPieceByPiece()
{
    TestEnv env;
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, QStringLiteral("This is very large!"));
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    const QString source = CopyDocPage(env, "genindex-all.html", "big.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!source.isEmpty());
    const QByteArray bytes = TestEnv::readFile(source);
    QVERIFY(bytes.size() > CodeHighlight::loadPieceBytes());
    LocalHttpServer server;
    server.setAnswer("/genindex-all.html", 200, bytes, "text/html; charset=utf-8");

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    QPointer<OpenUrl> w = openAddress(main, server.url("/genindex-all.html"));
    QVERIFY(w);
    QTRY_VERIFY(!w);
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    // The end of the page is on screen before the lines above it are in, as
    // when a large file is opened.
    QVERIFY(doc->rtfText->Loading());
    QTRY_VERIFY_WITH_TIMEOUT(!doc->rtfText->Loading(), 30000);
    QTRY_VERIFY(prompts.allAnswered());
    QCOMPARE(doc->rtfText->LineCount(), int(bytes.count('\n')) + 1);
    const QString copy = env.scratch() + "/copy.html";
    QVERIFY(doc->rtfText->SaveFile(copy));
    QCOMPARE(TestEnv::readFile(copy), bytes);
    fMainForm = nullptr;
}

void TestOpenFromWebPages::endlessAndHugeAnswersStop_data()
{
    QTest::addColumn<qint64>("announced"); // -1: no length, the body never ends
    QTest::newRow("endless body") << qint64(-1);
    QTest::newRow("huge body, announced") << (qint64(1) << 30);
}

void TestOpenFromWebPages::endlessAndHugeAnswersStop()
{
    QFETCH(qint64, announced);
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    LocalHttpServer server;
    LocalHttpServer::Answer a;
    a.headers = {{"Content-Type", "text/html"}};
    a.streamLength = announced;
    a.stream = pieces(announced);
    server.setAnswer("/big", a);

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    const QString address = server.url("/big");
    prompts.expectMessage(MsgResult::Ok, "larger than 64 MB");
    QPointer<OpenUrl> w = openAddress(main, address);
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), 60000);
    QCOMPARE(prompts.messages().last(),
             "Could not open " + address + "\r\nThe page is larger than 64 MB: the transfer was stopped.");
    // No more than what was under way past the limit ever came: the socket's
    // buffers and what the server wrote before the stop reached it, which on
    // a machine busy with other tests was 35 MB; an endless body read on
    // would stream until the test's end.
    QVERIFY2(server.streamedBytes() < 64 * kMB + 64 * kMB, qPrintable(QString::number(server.streamedBytes())));
    // The window is ready for another address; the document made for the
    // page went again.
    QVERIFY(w && w->isVisible() && w->Command1->isEnabled());
    QTRY_COMPARE(int(main.documents().size()), 0);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    QTRY_VERIFY(!w);
    fMainForm = nullptr;
}

void TestOpenFromWebPages::closeWorksDuringAFetch()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    LocalHttpServer server;
    LocalHttpServer::Answer a;
    a.headers = {{"Content-Type", "text/html"}};
    // Slow enough that the person has time to think: a piece every 50 ms.
    a.stream = [](qint64 index) { return index < 2000 ? QByteArray(256 * 1024, 'x') : QByteArray(); };
    a.streamEvery = 50;
    server.setAnswer("/slow", a);

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    // While the body comes the status list fills, and Close closes at once.
    bool fetching = false;
    int lines = 0;
    QPointer<OpenUrl> w = openAddress(
        main, server.url("/slow"), [&server] { return server.streamedBytes() > 2 * kMB; },
        [&](OpenUrl *open) {
            fetching = open->fetching() && !open->Command1->isEnabled();
            lines = open->List1->count();
            QTest::mouseClick(open->Command2, Qt::LeftButton);
        });
    QVERIFY(fetching);
    QVERIFY(lines > 0);
    QTRY_VERIFY(!w);
    QVERIFY(server.streamedBytes() < 32 * kMB);
    const qint64 sent = server.streamedBytes();
    QTest::qWait(500);
    QVERIFY(server.streamedBytes() <= sent + 4 * kMB);
    QVERIFY(prompts.messages().isEmpty());
    // The document made for the page went with it.
    QTRY_COMPARE(int(main.documents().size()), 0);
    // The main window goes on answering.
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuOpenFromWeb"));
    QTRY_VERIFY(main.loadedWindow("OpenUrl") && main.loadedWindow("OpenUrl")->isVisible());
    main.loadedWindow("OpenUrl")->close();
    fMainForm = nullptr;
}

// An address that fails, its message read and answered with OK, then Close,
// twice in one run: the window goes, the program and its documents stay, and
// the next address opens. The document made for a failed address goes again,
// and the page shown before is the active one, its preview shown.
void TestOpenFromWebPages::closeAfterAFailedAddress()
{
    TestEnv env;
    PlainStartSettings();
    SaveSetting("Settings", "Mode", "Split");
    LocalHttpServer server;
    server.setAnswer("/good.html", 200, "<html><body>good</body></html>", "text/html");

    frmMain main;
    StartedPage page;
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(StartOnDocPage(env, main, "tutorial/appetite.html", "appetite.html", page));
    frmDocument *first = page.doc;
    QTRY_VERIFY_WITH_TIMEOUT(first->WebBrowser1->view() && first->WebBrowser1->loadCount() > 0, 30000);

    // Nobody listens at the first address; no host has the second name (the
    // reserved .invalid domain never resolves); the server has no such page
    // at the third. Each message names the address and why it failed.
    struct Failing
    {
        QString address;
        QString why;
    };
    const QList<Failing> failing{
        {QStringLiteral("http://127.0.0.1:%1/page.html").arg(LocalHttpServer::closedPort()), "refused"},
        {QStringLiteral("http://no-such-host.invalid/page.html"), "host no-such-host.invalid not found"},
        {server.url("/missing.html"), "not found"}};
    for (const auto &[address, why] : failing) {
        // The program's own message box (no scripted answers here), read a
        // moment and answered with its OK button.
        QString told;
        whenModalOpens<QMessageBox>(
            [&told](QMessageBox *box) {
                told = box->text();
                QTest::qWait(800);
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            },
            true);
        QPointer<OpenUrl> w = openAddress(main, address);
        QVERIFY(w);
        QVERIFY2(told.startsWith("Could not open " + address), qPrintable(told));
        QVERIFY2(told.contains(why, Qt::CaseInsensitive), qPrintable(told));
        QTRY_COMPARE(int(main.documents().size()), 1);
        QTRY_COMPARE(main.ActiveForm(), first);
        QTRY_VERIFY_WITH_TIMEOUT(first->WebBrowser1->view() && first->WebBrowser1->view()->isVisible(), 30000);

        QTest::qWait(300);
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QTRY_VERIFY(!w);
        // The main window comes out from under the closed window and paints.
        QVERIFY(QTest::qWaitForWindowExposed(&main, kEventWait));
        QTest::qWait(500);
    }

    QPointer<OpenUrl> w = openAddress(main, server.url("/good.html"));
    QVERIFY(w);
    QTRY_VERIFY(!w);
    QCOMPARE(main.ActiveForm()->rtfText->Text(), QStringLiteral("<html><body>good</body></html>"));
    QTRY_COMPARE(int(main.documents().size()), 2);
    QCOMPARE(first->rtfText->Text(), page.original);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestOpenFromWebPages)
#include "tst_openfromwebpages.moc"
