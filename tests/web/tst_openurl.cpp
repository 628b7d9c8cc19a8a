// Open from web against a local HTTP server: the address history in Files.dat, the status lines, decoding, failures and closing during a fetch.
#include "document/tst_frmdocument_fixture.h"
#include "platform/transferclient.h"
#include "support/localhttpserver.h"
#include "web/openurl.h"
#include "web/openurlhistory.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Scripted prompts that also keep the icon of each message.
class IconPrompts : public ScriptedPrompts
{
public:
    // Notes the icon, then lets the base class check the message and give the scripted answer.
    MsgResult message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                      MsgDefault defaultButton) override
    {
        icons << icon;
        return ScriptedPrompts::message(text, buttons, icon, title, defaultButton);
    }
    // In the order the messages were shown, so a test can compare the whole list.
    QList<MsgIcon> icons;
};

QStringList listTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList comboTexts(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The status lines of one complete fetch. Each new line goes in at the top of List1, so the
// transfer reads from the bottom up: address lookup, connection, request, response, disconnection,
// completion.
const QStringList kStatesNewestFirst = {
    "The request has completed and all data has been received.",
    "Successfully disconnected from the host computer.",
    "Disconnecting from the host computer.",
    "Successfully received a response from the host computer.",
    "Receiving a response from the host computer.",
    "Successfully sent the request.",
    "Sending a request to the host computer.",
    "Successfully connected to the host computer.",
    "Connecting to the host computer.",
    "Successfully found the IP address.",
    "Looking up the IP address of the specified host computer.",
};

} // namespace

// The tests type an address into Combo1, click Command1 and look at what follows: the status lines
// in List1, the new document in the main window and the history in Files.dat. The click returns
// only when the fetch is over, so results are checked right after it, while anything that must
// happen during a fetch is scheduled beforehand with a timer. The window itself is deleted later,
// which is why its end is awaited through a QPointer.
class TestOpenUrl : public QObject
{
    Q_OBJECT
private slots:
    void isWebAddress_data();
    void isWebAddress();
    void historyIsLoaded();
    void emptyAndBareAddresses_data();
    void emptyAndBareAddresses();
    void opensPageAndRewritesHistory();
    void keepOpenCollectsAddresses();
    void metaDeclaredLatin1();
    void failedFetch_data();
    void failedFetch();
    void closingDuringFetch();
    void typedIntoDuringAFetchStays();
    void reachedFromMenuAndLayer();

private:
    // Everything one test needs, built afresh for it. Expected messages are queued on this prompts
    // member, which records icons, and not on the one inside fx.
    struct Setup
    {
        DocumentFixture fx;
        IconPrompts prompts;
        LocalHttpServer server;
        QString filesDat() const { return fx.env.programFolder() + "/Files.dat"; }
        void writeFilesDat(const QByteArray &bytes) const
        {
            // The file is closed when f goes out of scope, so the bytes are on disk before a test
            // opens the window that reads them.
            QFile f(filesDat());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // Opens the window by its name, not modal, and returns the instance the main window holds;
        // the result is null if there is none of that type.
        OpenUrl *open()
        {
            fx.main->showWindow("OpenUrl", false);
            return qobject_cast<OpenUrl *>(fx.main->loadedWindow("OpenUrl"));
        }
    };
};

void TestOpenUrl::isWebAddress_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("web");
    QTest::newRow("lower") << "http://a.example/" << true;
    QTest::newRow("capitals") << "HTTP://A.EXAMPLE/" << true;
    QTest::newRow("mixed") << "hTtP://x" << true;
    QTest::newRow("bare prefix") << "http://" << true;
    QTest::newRow("https") << "https://a.example/" << false;
    QTest::newRow("ftp") << "ftp://files.example/" << false;
    QTest::newRow("mail") << "mailto:me@example.org" << false;
    QTest::newRow("path") << "C:\\pages\\index.html" << false;
    QTest::newRow("short") << "http:/" << false;
}

void TestOpenUrl::isWebAddress()
{
    QFETCH(QString, entry);
    QFETCH(bool, web);
    QCOMPARE(OpenUrlHistory::IsWebAddress(entry), web);
}

// Loading sorts the lines of Files.dat into two lists: web addresses go to Combo1, everything else
// to the hidden List2, each in file order.
void TestOpenUrl::historyIsLoaded()
{
    Setup s;
    s.writeFilesDat("HTTP://UPPER.EXAMPLE/\r\nftp://files.example/\r\nhttp://b.example/\r\nhttp://b.example/\r\n"
                    "http://b.example/\r\nmailto:me@example.org\r\nhttp://c.example/\r\nhttp://b.example/\r\n");
    OpenUrl *w = s.open();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Open from web"));
    QVERIFY(!w->isModal());
    // A repeat is dropped only when it directly follows the same address: the three b.example
    // lines in a row become one entry, but the one after c.example is listed again.
    QCOMPARE(comboTexts(w->Combo1), (QStringList{"HTTP://UPPER.EXAMPLE/", "http://b.example/",
                                                 "http://c.example/", "http://b.example/"}));
    QCOMPARE(listTexts(w->List2), (QStringList{"ftp://files.example/", "mailto:me@example.org"}));
    QVERIFY(w->List2->isHidden());
    QCOMPARE(w->Combo1->currentText(), QStringLiteral("http://"));
    QVERIFY(!w->Check1->isChecked());

    // A missing file opens the window all the same, with empty lists.
    w->close();
    // The closed window goes only once events are processed. Opening again before that could bring
    // back the old window with its lists still filled.
    QTRY_VERIFY(!s.fx.main->loadedWindow("OpenUrl"));
    QFile::remove(s.filesDat());
    w = s.open();
    QVERIFY(w);
    QCOMPARE(w->Combo1->count(), 0);
    QCOMPARE(w->List2->count(), 0);
}

void TestOpenUrl::emptyAndBareAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("message");
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("bare http://") << QStringLiteral("http://") << true;
}

void TestOpenUrl::emptyAndBareAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, message);
    Setup s;
    OpenUrl *w = s.open();
    // A row from before shows that the list is cleared even when the address is then turned down.
    w->List1->addItem("left over");
    w->Combo1->setEditText(address);
    if (message)
        s.prompts.expectMessage(MsgResult::Ok, "Please enter a URL\r\nOperation has been canceled");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(w->List1->count(), 0);
    QCOMPARE(s.fx.openCount(), 0);
    QVERIFY(s.prompts.allAnswered());
    QCOMPARE(s.prompts.messages().size(), message ? 1 : 0);
    if (message)
        QCOMPARE(s.prompts.icons, (QList<MsgIcon>{MsgIcon::Information}));
    QVERIFY(s.server.requests().isEmpty());
    // This test never wrote Files.dat, so the file could exist only if the click had created it.
    QVERIFY(!QFile::exists(s.filesDat()));
}

// With Check1 off, a successful fetch opens the page, rewrites the history and closes the window.
void TestOpenUrl::opensPageAndRewritesHistory()
{
    Setup s;
    // The bytes c3 a9 are U+00E9 in UTF-8, the charset named in the header; read as Latin-1 they
    // would give two characters.
    s.server.setAnswer("/page.html", 200, "<html><body>Fetched \xc3\xa9</body></html>", "text/html; charset=utf-8");
    s.writeFilesDat("ftp://files.example/\r\nhttp://old.example/\r\nC:\\site\\a.html\r\n");
    OpenUrl *w = s.open();
    QPointer<OpenUrl> guard(w);
    w->List1->addItem("from an earlier transfer");
    const QString address = s.server.url("/page.html");
    w->Combo1->setEditText(address);
    QTest::mouseClick(w->Command1, Qt::LeftButton);

    QCOMPARE(s.fx.openCount(), 1);
    QCOMPARE(s.fx.main->ActiveForm()->rtfText->Text(), QString::fromUtf8("<html><body>Fetched \u00e9</body></html>"));
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(s.prompts.messages().isEmpty());
    // Written back web first, then the entries kept aside; the window is gone.
    QCOMPARE(TestEnv::readFile(s.filesDat()),
             ("http://old.example/\r\n" + address + "\r\nftp://files.example/\r\nC:\\site\\a.html\r\n").toUtf8());
    QTRY_VERIFY(!guard);
}

// With Check1 on, the window stays after each fetch and the addresses gather in it. Files.dat is
// written once, when a fetch with Check1 off closes the window.
void TestOpenUrl::keepOpenCollectsAddresses()
{
    Setup s;
    s.server.setAnswer("/a", 200, "A", "text/plain");
    s.server.setAnswer("/b", 200, "B", "text/plain");
    s.server.setAnswer("/c", 200, "C", "text/plain");
    s.writeFilesDat("mailto:me@example.org\r\nhttp://old.example/\r\n");
    OpenUrl *w = s.open();
    QPointer<OpenUrl> guard(w);
    w->Check1->setChecked(true);
    for (const char *path : {"/a", "/b"}) {
        w->Combo1->setEditText(s.server.url(path));
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        QVERIFY(guard);
        QCOMPARE(w->Combo1->currentText(), s.server.url(path));
        // Only this transfer's lines, newest first.
        QCOMPARE(listTexts(w->List1), kStatesNewestFirst);
    }
    QCOMPARE(s.fx.openCount(), 2);
    // The mail entry still comes first, as the test wrote it; a rewrite would have moved the web
    // address ahead of it.
    QCOMPARE(TestEnv::readFile(s.filesDat()), QByteArray("mailto:me@example.org\r\nhttp://old.example/\r\n"));

    // The third fetch therefore ends the session: the old web address is written first, then /a,
    // /b and /c in the order they were fetched, then the mail entry.
    w->Check1->setChecked(false);
    w->Combo1->setEditText(s.server.url("/c"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCOMPARE(s.fx.openCount(), 3);
    QCOMPARE(s.fx.main->ActiveForm()->rtfText->Text(), QStringLiteral("C"));
    QCOMPARE(TestEnv::readFile(s.filesDat()),
             ("http://old.example/\r\n" + s.server.url("/a") + "\r\n" + s.server.url("/b") + "\r\n"
              + s.server.url("/c") + "\r\nmailto:me@example.org\r\n").toUtf8());
    QTRY_VERIFY(!guard);
}

void TestOpenUrl::metaDeclaredLatin1()
{
    Setup s;
    // The header names no charset, so only the meta element tells how to read the page. The single
    // bytes fc, df and e9 are letters in Latin-1 but are not valid UTF-8 where they stand.
    s.server.setAnswer("/latin.html", 200,
                       "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">"
                       "</head><body>Gr\xfc\xdf Gott, caf\xe9</body></html>",
                       "text/html");
    OpenUrl *w = s.open();
    w->Combo1->setEditText(s.server.url("/latin.html"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QVERIFY(s.fx.main->ActiveForm()->rtfText->Text().contains(QString::fromUtf8("Gr\u00fc\u00df Gott, caf\u00e9")));
}

void TestOpenUrl::failedFetch_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("404") << false;
    QTest::newRow("closed port") << true;
}

// A server that answers with an error and a port where nobody listens must end alike: one critical
// message about the address, no document left, and the window ready for another try.
void TestOpenUrl::failedFetch()
{
    QFETCH(bool, refused);
    Setup s;
    s.writeFilesDat("http://old.example/\r\n");
    // The server has no answer set for /missing.html, which gives the 404 row.
    const QString address = refused ? QStringLiteral("http://127.0.0.1:%1/x").arg(LocalHttpServer::closedPort())
                                    : s.server.url("/missing.html");
    OpenUrl *w = s.open();
    QPointer<OpenUrl> guard(w);
    w->Combo1->setEditText(address);
    s.prompts.expectMessage(MsgResult::Ok, address);
    QTest::mouseClick(w->Command1, Qt::LeftButton);

    QVERIFY(s.prompts.allAnswered());
    QCOMPARE(s.prompts.icons, (QList<MsgIcon>{MsgIcon::Critical}));
    QCOMPARE(s.prompts.asked().first().title, AppTitle());
    // The document made for the page went again: nothing came.
    QCOMPARE(s.fx.openCount(), 0);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(listTexts(w->List1).first(), QStringLiteral("An error occurred in communicating with the host computer."));
    QVERIFY(!listTexts(w->List1).contains("The request has completed and all data has been received."));
    // The window stays for another try, the history as it was.
    QVERIFY(guard && guard->isVisible());
    QVERIFY(w->Command1->isEnabled());
    // A failed address is not added to the history on disk.
    QCOMPARE(TestEnv::readFile(s.filesDat()), QByteArray("http://old.example/\r\n"));
}

// Closing the window abandons the fetch quietly: no message, no document left over, the normal
// cursor back and the transfer client free for the next use.
void TestOpenUrl::closingDuringFetch()
{
    Setup s;
    LocalHttpServer::Answer held;
    // A held answer never arrives, so the fetch cannot finish by itself before the window is
    // closed.
    held.hold = true;
    s.server.setAnswer("/slow", held);
    OpenUrl *w = s.open();
    QPointer<OpenUrl> guard(w);
    w->Combo1->setEditText(s.server.url("/slow"));
    bool disabledWhileWaiting = false;
    // The click below does not return while the fetch is running, so these steps are queued first
    // and run from the event loop that turns during the wait.
    QTimer::singleShot(0, w, [&] {
        // Once the server has seen the request, the fetch is certainly under way and the state
        // read next is that of a real wait.
        QTRY_COMPARE(s.server.requests().size(), 1);
        // The state is kept in a flag and checked after the click, because by then the window has
        // changed and can no longer be asked.
        disabledWhileWaiting = guard && guard->fetching() && !guard->Command1->isEnabled()
                               && QApplication::overrideCursor();
        // This comes last, since the window may not be used after it has been told to close.
        guard->Command2->click();
    });
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QVERIFY(disabledWhileWaiting);
    QTRY_VERIFY(!guard);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(s.prompts.messages().isEmpty());
    QCOMPARE(s.fx.openCount(), 0);
    QVERIFY(!s.fx.main->Inet1->busy());
}

void TestOpenUrl::typedIntoDuringAFetchStays()
{
    // The person types into the new document while the page is on its way,
    // then closes the window: what was typed is the person's, and stays.
    Setup s;
    LocalHttpServer::Answer held;
    held.hold = true;
    s.server.setAnswer("/slow", held);
    OpenUrl *w = s.open();
    QPointer<OpenUrl> guard(w);
    w->Combo1->setEditText(s.server.url("/slow"));
    QTimer::singleShot(0, w, [&] {
        QTRY_COMPARE(s.server.requests().size(), 1);
        // The document for the page is opened before the page arrives, so it can be typed into
        // during the wait.
        frmDocument *doc = s.fx.main->ActiveForm();
        QVERIFY(doc);
        QTest::keyClicks(doc->rtfText->richControl(), "notes");
        guard->Command2->click();
    });
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QTRY_VERIFY(!guard);
    // In closingDuringFetch the untouched document is removed again; here the typing is what keeps
    // it.
    QCOMPARE(s.fx.openCount(), 1);
    QCOMPARE(s.fx.main->ActiveForm()->rtfText->Text(), QStringLiteral("notes"));
}

// The menu item opens the window as a child of the main window, and using it again must not create
// a second one.
void TestOpenUrl::reachedFromMenuAndLayer()
{
    Setup s;
    QAction *item = s.fx.main->menuItem("mnuOpenFromWeb");
    QVERIFY(item && item->isEnabled());
    item->trigger();
    auto *w = qobject_cast<OpenUrl *>(s.fx.main->loadedWindow("OpenUrl"));
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->parentWidget(), s.fx.main.get());
    // Shown again, the same window comes to the front.
    item->trigger();
    QCOMPARE(s.fx.main->loadedWindow("OpenUrl"), w);
}

TARNEL_TEST_MAIN(TestOpenUrl)
#include "tst_openurl.moc"
