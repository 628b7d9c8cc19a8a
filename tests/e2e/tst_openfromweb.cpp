// End to end on a real X server: File > Open from Web fetches a real page from a local HTTP server into a new document, and Help > Check for updates reads the published version.
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "e2e/e2e_program.h"
#include "platform/transferclient.h"
#include "support/gzipstream.h"
#include "support/localhttpserver.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"
#include "web/frmcheckupdates.h"
#include "web/openurl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class TestOpenFromWeb : public QObject
{
    Q_OBJECT
private slots:
    void openPage();
    void checkForUpdates();
    void checkForUpdatesOfOneEndlessLine();
    void pageThatEndsBadly_data();
    void pageThatEndsBadly();
};

void TestOpenFromWeb::openPage()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    const QString page = CopyDocPage(env, "tutorial/appetite.html", "appetite.html");
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(!page.isEmpty());
    const QByteArray bytes = TestEnv::readFile(page);
    LocalHttpServer server;
    server.setAnswer("/tutorial/appetite.html", 200, bytes, "text/html; charset=utf-8");

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    QTRY_COMPARE(int(main.documents().size()), 0);
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuOpenFromWeb"));
    OpenUrl *w = nullptr;
    QTRY_VERIFY((w = qobject_cast<OpenUrl *>(main.loadedWindow("OpenUrl"))) && w->isVisible());
    QPointer<OpenUrl> guard(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, kEventWait));

    const QString address = server.url("/tutorial/appetite.html");
    w->Combo1->setFocus();
    w->Combo1->lineEdit()->selectAll();
    QTest::keyClicks(w->Combo1->lineEdit(), address);
    QCOMPARE(w->Combo1->currentText(), address);
    QTest::mouseClick(w->Command1, Qt::LeftButton);

    QTRY_VERIFY(!guard);
    frmDocument *doc = main.ActiveForm();
    QVERIFY(doc);
    // The editor keeps its lines with CR LF.
    QCOMPARE(doc->rtfText->Text(), QString::fromUtf8(bytes).replace("\n", "\r\n"));
    QVERIFY(doc->rtfText->Text().contains("Whetting Your Appetite"));
    QCOMPARE(TestEnv::readFile(env.programFolder() + "/Files.dat"), (address + "\r\n").toUtf8());
    QVERIFY(prompts.messages().isEmpty());
    fMainForm = nullptr;
}

void TestOpenFromWeb::checkForUpdates()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    LocalHttpServer server;
    server.setAnswer("/rel/version.txt", 200, "2.2.0\n", "text/plain");
    qputenv("TARNEL_UPDATE_LOCATION", server.url("/rel/").toUtf8());

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    QStringList lines;
    QString caption;
    whenModalOpens<frmCheckUpdates>([&](frmCheckUpdates *dlg) {
        QTest::mouseClick(dlg->Command2, Qt::LeftButton);
        for (int i = 0; i < dlg->List1->count(); ++i)
            lines << dlg->List1->item(i)->text();
        caption = dlg->Command2->text();
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuHelp", "mnuCheckforUpdates"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    qunsetenv("TARNEL_UPDATE_LOCATION");
    QCOMPARE(lines.value(0), QStringLiteral("Newer version available! Press 'Download' to download the new version!"));
    QCOMPARE(lines.value(1), QStringLiteral("Newest version is 2.2.0"));
    QCOMPARE(caption, QStringLiteral("&Download Now!"));
    fMainForm = nullptr;
}

// A version file of one line of 20 MB: the verdict comes, its line shows only the beginning of the
// file, every row of the status list stays a few lines high, and the hidden text box never holds
// the file whole.
void TestOpenFromWeb::checkForUpdatesOfOneEndlessLine()
{
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    LocalHttpServer server;
    server.setAnswer("/rel/version.txt", 200, QByteArray("9.9.9 ").repeated((20 << 20) / 6) + "\n", "text/plain");
    qputenv("TARNEL_UPDATE_LOCATION", server.url("/rel/").toUtf8());

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    QStringList lines;
    int tallest = 0;
    int lineHeight = 0;
    int held = 0;
    whenModalOpens<frmCheckUpdates>([&](frmCheckUpdates *dlg) {
        QObject::connect(dlg->Text1, &QPlainTextEdit::textChanged, dlg,
                         [&held, dlg] { held = qMax(held, dlg->Text1->document()->characterCount()); });
        QTest::mouseClick(dlg->Command2, Qt::LeftButton);
        QTRY_VERIFY(!dlg->busy());
        QTest::qWait(200);
        lineHeight = dlg->List1->fontMetrics().height();
        for (int i = 0; i < dlg->List1->count(); ++i) {
            lines << dlg->List1->item(i)->text();
            tallest = qMax(tallest, dlg->List1->visualItemRect(dlg->List1->item(i)).height());
        }
        QTest::mouseClick(dlg->Command1, Qt::LeftButton);
    }, true);
    QVERIFY(ClickMenuItem(main, "mnuHelp", "mnuCheckforUpdates"));
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 60000);
    qunsetenv("TARNEL_UPDATE_LOCATION");
    QCOMPARE(lines.value(0), QStringLiteral("Newer version available! Press 'Download' to download the new version!"));
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("Newest version is 9.9.9 9.9.9 ")), qPrintable(lines.value(1).left(80)));
    QVERIFY2(lines.value(1).size() < 100, qPrintable(QString::number(lines.value(1).size())));
    QVERIFY2(tallest <= 4 * lineHeight, qPrintable(QStringLiteral("%1 of %2").arg(tallest).arg(lineHeight)));
    QVERIFY2(held > 0 && held < 100, qPrintable(QString::number(held)));
    fMainForm = nullptr;
}

void TestOpenFromWeb::pageThatEndsBadly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("idleMs"); // the transfer's idle limit; 0 keeps the program's own
    QTest::addColumn<QString>("why");
    // A few megabytes of gzip that unpack to gigabytes: only the size limit
    // is tried, so the idle limit stays the program's, which a busy machine
    // unpacking the data never reaches.
    QTest::newRow("packed, unpacks to gigabytes") << "bomb" << 0
                                                  << "The page unpacks to more than 64 MB: the transfer was stopped.";
    // Headers, then nothing: the idle limit is cut short here, to be waited for.
    QTest::newRow("stalls after its headers") << "stall" << 500
                                              << "Nothing came from the server for 0.5 seconds: the transfer was stopped.";
}

// Open from Web of a page that never ends well: the wait ends with a message that says why, the
// window and the program stay usable, and the next page opens.
void TestOpenFromWeb::pageThatEndsBadly()
{
    QFETCH(QString, kind);
    QFETCH(int, idleMs);
    QFETCH(QString, why);
    TestEnv env;
    ScriptedPrompts prompts;
    PlainStartSettings();
    LocalHttpServer server;
    LocalHttpServer::Answer a;
    a.headers = {{"Content-Type", "text/html"}};
    if (kind == QLatin1String("bomb")) {
        a.headers << qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip"));
        a.stream = GzipStream(qint64(4) << 30);
    } else {
        a.streamEvery = 3600 * 1000;
        a.stream = [](qint64) { return QByteArray("<html>"); };
    }
    server.setAnswer("/bad.html", a);
    server.setAnswer("/good.html", 200, "<html><body>good</body></html>", "text/html");

    frmMain main;
    QVERIFY(StartOnPage(main, QString()));
    if (idleMs > 0)
        main.Inet1->setIdleTimeout(idleMs);
    QVERIFY(ClickMenuItem(main, "mnuFile", "mnuOpenFromWeb"));
    OpenUrl *w = nullptr;
    QTRY_VERIFY((w = qobject_cast<OpenUrl *>(main.loadedWindow("OpenUrl"))) && w->isVisible());
    QPointer<OpenUrl> guard(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w, kEventWait));
    w->Check1->setChecked(true);

    const QString address = server.url("/bad.html");
    w->Combo1->setFocus();
    w->Combo1->lineEdit()->selectAll();
    TypeSlowly(w->Combo1->lineEdit(), address, 100);
    prompts.expectMessage(MsgResult::Ok, why);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(prompts.allAnswered(), 60000);
    QCOMPARE(prompts.messages().size(), 1);
    QCOMPARE(prompts.messages().first(), QStringLiteral("Could not open %1\r\n%2").arg(address, why));
    QVERIFY(guard && guard->isVisible());
    QCOMPARE(w->List1->item(0)->text(), QStringLiteral("An error occurred in communicating with the host computer."));
    // The document made for it went again.
    QTRY_COMPARE(int(main.documents().size()), 0);

    // The next address opens as usual.
    w->Combo1->lineEdit()->selectAll();
    TypeSlowly(w->Combo1->lineEdit(), server.url("/good.html"), 100);
    QTRY_VERIFY(w->Command1->isEnabled());
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QTRY_COMPARE(main.ActiveForm()->rtfText->Text(), QStringLiteral("<html><body>good</body></html>"));
    QCOMPARE(prompts.messages().size(), 1);
    fMainForm = nullptr;
}

TARNEL_TEST_MAIN(TestOpenFromWeb)
#include "tst_openfromweb.moc"
