// The transfer layer against a local HTTP server: bodies and their decoding, the order of the states, failures, downloads and stopping a transfer.
#include "platform/atomicfile.h"
#include "platform/transferclient.h"
#include "platform/windows1252.h"
#include "support/filesizelimit.h"
#include "support/gzipstream.h"
#include "support/localhttpserver.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Runs a TransferClient through real HTTP exchanges with a LocalHttpServer that each transfer test
// creates for itself, so no state passes from one test to the next. Two tables first check
// CharsetOfContentType and DecodeTransferText, which need no server. The transfer tests script an
// answer with setAnswer, make a blocking call (OpenURL, FetchBytes or Download) and compare what
// it returns with the client's flags, its error text and the StateChanged numbers a QSignalSpy
// recorded. A run of states ends in 12 on success and in 11 on failure. Several tests finish with
// a second fetch on the same client, because a stopped transfer must leave it usable.
class TestTransferClient : public QObject
{
    Q_OBJECT
private slots:
    void charset_data();
    void charset();
    void decode_data();
    void decode();
    void statesOfAFetch();
    void failures_data();
    void failures();
    void addressGoesOutAsTyped();
    void download();
    void downloadKeepsOldFileOnFailure();
    void fullDiskDownloadIsNoSuccess();
    void abortEndsTheWait();
    void deletedWhileWaiting();
    void pagePastTheLimitStops_data();
    void pagePastTheLimitStops();
    void endlessErrorPageIsNotFetched();
    void packedPage();
    void packedPagePastTheLimitStops_data();
    void packedPagePastTheLimitStops();
    void stalledTransferEnds_data();
    void stalledTransferEnds();
};

namespace {

// Keeps the first argument of each recorded emission, in the order of emission, so a whole run can
// be compared with a list literal. The result is a copy and stays valid after the spy is cleared.
QList<int> states(const QSignalSpy &spy)
{
    QList<int> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).toInt();
    return out;
}

} // namespace

void TestTransferClient::charset_data()
{
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("charset");
    QTest::newRow("plain") << QByteArray("text/html; charset=ISO-8859-1") << QByteArray("ISO-8859-1");
    // The name matches in any case, and neither the blanks around the semicolon and the equals
    // sign nor the quotes end up in the value.
    QTest::newRow("quoted, spaced") << QByteArray("text/html ;Charset = \"utf-8\"") << QByteArray("utf-8");
    QTest::newRow("other parameters") << QByteArray("text/html; q=1; charset=windows-1252; x=y") << QByteArray("windows-1252");
    QTest::newRow("none") << QByteArray("text/html") << QByteArray();
    // The part before the first semicolon is the media type, so a charset= there is no parameter
    // and yields nothing.
    QTest::newRow("type only named charset") << QByteArray("charset=utf-8") << QByteArray();
    // One quote character is both the first and the last of the value. Stripping a pair takes two
    // characters, so the quote stays as it is.
    QTest::newRow("lone quote") << QByteArray("text/html; charset=\"") << QByteArray("\"");
}

void TestTransferClient::charset()
{
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, charset);
    QCOMPARE(CharsetOfContentType(header), charset);
}

void TestTransferClient::decode_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("text");

    // The single byte E9 is an e with acute in Latin-1, but followed by '<' it is not valid UTF-8.
    // The expected text can therefore only come from obeying the declaration.
    const QByteArray latinMeta = "<html><head><meta charset=\"ISO-8859-1\"></head><body>Caf\xe9</body></html>";
    // The two declarations disagree, and E9 at the end of the body decodes only by the header's
    // charset.
    QTest::newRow("header wins over the page")
        << QByteArray("<meta charset=\"utf-8\">Caf\xe9") << QByteArray("text/html; charset=iso-8859-1")
        << QString::fromUtf8("<meta charset=\"utf-8\">Caf\u00e9");
    QTest::newRow("declared only in the meta")
        << latinMeta << QByteArray("text/html")
        << QString::fromUtf8("<html><head><meta charset=\"ISO-8859-1\"></head><body>Caf\u00e9</body></html>");
    // With an empty content type the tag is the only source: E0 becomes an a with grave.
    QTest::newRow("http-equiv declaration")
        << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\xe0")
        << QByteArray()
        << QString::fromUtf8("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\u00e0");
    // Nothing names a charset, but C3 AF and E2 82 AC are well-formed UTF-8 sequences, so the
    // bytes themselves decide.
    QTest::newRow("undeclared UTF-8") << QByteArray("na\xc3\xafve \xe2\x82\xac") << QByteArray("text/html")
                                     << QString::fromUtf8("na\u00efve \u20ac");
    // 80 is a continuation byte without a lead byte, which rules out UTF-8. Windows-1252 makes it
    // the euro sign, where strict ISO-8859-1 would give a control character.
    QTest::newRow("undeclared, not UTF-8") << QByteArray("price \x80 5") << QByteArray()
                                           << QString::fromUtf8("price \u20ac 5");
    // 93 and 94 are curly quotes in windows-1252 and control characters in strict ISO-8859-1, so
    // this row tells the two apart.
    QTest::newRow("windows-1252 header") << QByteArray("\x93quoted\x94") << QByteArray("text/html; charset=windows-1252")
                                         << QString::fromUtf8("\u201cquoted\u201d");
    // A charset name without a decoder counts as no declaration: C3 A9 is then recognised as
    // UTF-8.
    QTest::newRow("unknown header charset falls back") << QByteArray("ok \xc3\xa9") << QByteArray("text/html; charset=no-such-set")
                                                       << QString::fromUtf8("ok \u00e9");
    // The mark EF BB BF selects UTF-8 and is consumed; it must not show up as U+FEFF at the start
    // of the text.
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xef\xbb\xbfhi") << QByteArray() << QStringLiteral("hi");
}

void TestTransferClient::decode()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, text);
    QCOMPARE(DecodeTransferText(body, contentType), text);
}

void TestTransferClient::statesOfAFetch()
{
    LocalHttpServer server;
    QVERIFY(server.isListening());
    server.setAnswer("/page.html", 200, "<p>hello</p>", "text/html; charset=utf-8");
    TransferClient client;
    // The spy has to be connected before the fetch, since the states are emitted while OpenURL is
    // still running.
    QSignalSpy spy(&client, &TransferClient::StateChanged);

    QCOMPARE(client.OpenURL(server.url("/page.html")), QStringLiteral("<p>hello</p>"));
    QVERIFY(!client.failed());
    QCOMPARE(client.httpStatus(), 200);
    // The numbers rise one by one and leave out 11, the state a failed transfer ends in.
    QCOMPARE(states(spy), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));

    // A second fetch reports its own steps from the start again.
    spy.clear();
    QCOMPARE(client.OpenURL(server.url("/page.html")), QStringLiteral("<p>hello</p>"));
    QCOMPARE(states(spy), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12}));
    QCOMPARE(server.requestedPaths(), (QStringList{"/page.html", "/page.html"}));
}

void TestTransferClient::failures_data()
{
    QTest::addColumn<int>("status"); // 0: nothing listens
    QTest::newRow("not found") << 404;
    QTest::newRow("server error") << 500;
    QTest::newRow("refused") << 0;
}

void TestTransferClient::failures()
{
    QFETCH(int, status);
    LocalHttpServer server;
    // In the "refused" row this answer goes unused: the address then points at a closed port and
    // not at this server.
    server.setAnswer("/x", status, "<h1>error page</h1>");
    const QString address = status ? server.url("/x")
                                   : QStringLiteral("http://127.0.0.1:%1/x").arg(LocalHttpServer::closedPort());
    TransferClient client;
    QSignalSpy spy(&client, &TransferClient::StateChanged);
    // The server did send a body, but an error page must not be passed off as content. QString
    // comparison treats null and empty as equal, so either would pass.
    QCOMPARE(client.OpenURL(address), QString());
    QVERIFY(client.failed());
    QVERIFY(!client.errorString().isEmpty());
    const QList<int> seen = states(spy);
    QCOMPARE(seen.first(), 1);
    QCOMPARE(seen.last(), 11);
    QVERIFY(!seen.contains(12));
    // A failure may skip states but may not repeat one or go back: 1, 2, 11 would pass, while 1,
    // 2, 2, 11 would not.
    for (qsizetype i = 1; i < seen.size(); ++i)
        QVERIFY(seen.at(i) > seen.at(i - 1));
    // A refused connection has no status line, so there is no number to compare in that row.
    if (status)
        QCOMPARE(client.httpStatus(), status);
    QVERIFY(!client.busy());
}

void TestTransferClient::addressGoesOutAsTyped()
{
    LocalHttpServer server;
    server.setAnswer("/search", 200, "found", "text/plain");
    TransferClient client;
    // The answer is registered without the query, and the request still finds it. The %20 must
    // reach the server unchanged, neither decoded to a blank nor encoded again to %2520.
    QCOMPARE(client.OpenURL(server.url("/search?q=a%20b&x=1")), QStringLiteral("found"));
    QCOMPARE(server.requests().size(), 1);
    QCOMPARE(server.requests().first().target, QByteArray("/search?q=a%20b&x=1"));
    QCOMPARE(server.requests().first().method, QByteArray("GET"));
}

void TestTransferClient::download()
{
    QByteArray archive;
    // 7 is odd, so the low byte of i * 7 runs through all 256 values before it repeats. The body
    // thus holds zero bytes and line ends, which any treatment as text would damage. The largest
    // product, about 2.1 million, fits an int.
    for (int i = 0; i < 300000; ++i)
        archive.append(char(i * 7));
    LocalHttpServer server;
    server.setAnswer("/tarnel.zip", 200, archive, "application/zip");
    QTemporaryDir dir;
    const QString target = dir.filePath("tarnel.zip");
    TransferClient client;
    QSignalSpy progress(&client, &TransferClient::DownloadProgress);
    QVERIFY(client.Download(server.url("/tarnel.zip"), target, Expected::ownFolder()));
    QCOMPARE(TestEnv::readFile(target), archive);
    QVERIFY(!progress.isEmpty());
    // The last report has to carry the full 300000 bytes, so a progress display can reach its end.
    QCOMPARE(progress.last().at(0).toLongLong(), qint64(archive.size()));
}

void TestTransferClient::downloadKeepsOldFileOnFailure()
{
    LocalHttpServer server;
    QTemporaryDir dir;
    const QString target = dir.filePath("tarnel.zip");
    {
        // The enclosing block closes the file, so the old content is written out before the
        // download gets to the target.
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old archive");
    }
    TransferClient client;
    // No answer was registered for this path, and the error must be noticed without the target
    // being emptied or replaced.
    QVERIFY(!client.Download(server.url("/tarnel.zip"), target, Expected::ownFolder())); // 404
    QVERIFY(client.failed());
    QCOMPARE(TestEnv::readFile(target), QByteArray("old archive"));
    QVERIFY(!client.Download(server.url("/tarnel.zip"), dir.filePath("no/such/folder/tarnel.zip"), Expected::ownFolder()));
}

// A disk that fills up during the download (a file size limit in a child
// process): a cut archive is never reported as downloaded, the old file
// stays whole and the failure names the file and the cause.
void TestTransferClient::fullDiskDownloadIsNoSuccess()
{
    // 300 times the limit of 1000 bytes set below, so the write is bound to break off partway.
    const QByteArray archive(300000, 'z');
    LocalHttpServer server;
    server.setAnswer("/tarnel.zip", 200, archive, "application/zip");
    QTemporaryDir dir;
    const QString target = dir.filePath("tarnel.zip");
    {
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old archive");
    }
    // The lambda runs in the child process and hands back a single bool, so the checks on the
    // client are joined into one expression. What it did to the folder is checked afterwards from
    // here.
    QVERIFY(RunWithFileSizeLimit(1000, [&] {
        TransferClient client;
        const bool saved = client.Download(server.url("/tarnel.zip"), target, Expected::ownFolder());
        return !saved && client.failed()
            && client.errorString() == "'" + target + "' could not be written: " + FileTooLarge();
    }));
    QCOMPARE(TestEnv::readFile(target), QByteArray("old archive"));
    // Listing hidden files as well makes a leftover partial file visible even if its name starts
    // with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tarnel.zip"});
}

void TestTransferClient::abortEndsTheWait()
{
    LocalHttpServer server;
    LocalHttpServer::Answer held;
    // A held answer keeps the request open, so only abort() can end the wait.
    held.hold = true;
    server.setAnswer("/slow", held);
    TransferClient client;
    QSignalSpy spy(&client, &TransferClient::StateChanged);
    // OpenURL blocks this function, so the abort has to come from the event loop that runs during
    // the wait. The zero timer fires once that loop turns.
    QTimer::singleShot(0, &client, [&] {
        // Processes events until the request has reached the server, so that the abort hits a
        // transfer under way and not one still being set up.
        QTRY_COMPARE(server.requests().size(), 1);
        QVERIFY(client.busy());
        client.abort();
    });
    QCOMPARE(client.OpenURL(server.url("/slow")), QString());
    QVERIFY(client.failed());
    QCOMPARE(states(spy).last(), 11);
    // The client is free for the next transfer.
    server.setAnswer("/fast", 200, "done", "text/plain");
    QCOMPARE(client.OpenURL(server.url("/fast")), QStringLiteral("done"));
}

void TestTransferClient::deletedWhileWaiting()
{
    LocalHttpServer server;
    LocalHttpServer::Answer held;
    held.hold = true;
    server.setAnswer("/slow", held);
    // On the heap, because it is deleted in the middle of its own call.
    auto *client = new TransferClient;
    // QPointer turns null when the object is destroyed, which gives a way to check the deletion
    // without touching the dead client.
    QPointer<TransferClient> guard(client);
    // The context object is the server, which outlives the callback; the client is destroyed
    // inside it.
    QTimer::singleShot(0, &server, [&] {
        QTRY_COMPARE(server.requests().size(), 1);
        delete client;
    });
    // OpenURL has to return although its object is gone, so after its wait it may not touch a
    // member. From here on the pointer dangles and only the guard may be used.
    QCOMPARE(client->OpenURL(server.url("/slow")), QString());
    QVERIFY(!guard);
}

void TestTransferClient::pagePastTheLimitStops_data()
{
    QTest::addColumn<qint64>("length");       // of the body sent; -1 endless
    QTest::addColumn<qint64>("announced");    // Content-Length; -1 none
    QTest::addColumn<bool>("tooLarge");
    // 1 MiB, or 1048576 bytes. It must equal the limit in the test function, which passes it to
    // FetchBytes and expects "1 MB" in the message.
    const qint64 limit = qint64(1) << 20;
    QTest::newRow("endless, no length") << qint64(-1) << qint64(-1) << true;
    // Here the Content-Length alone is enough to refuse the page.
    QTest::newRow("huge, announced") << (qint64(1) << 30) << (qint64(1) << 30) << true;
    // One byte too many and no announced length, so only counting the received bytes can find it.
    QTest::newRow("past the limit, no length") << limit + 1 << qint64(-1) << true;
    // The limit is inclusive: a page of exactly that size is delivered whole.
    QTest::newRow("at the limit") << limit << limit << false;
    QTest::newRow("at the limit, no length") << limit << qint64(-1) << false;
}

void TestTransferClient::pagePastTheLimitStops()
{
    QFETCH(qint64, length);
    QFETCH(qint64, announced);
    QFETCH(bool, tooLarge);
    const qint64 limit = qint64(1) << 20;
    // Pieces of 64 KiB; an endless body still ends on its own at 1 GiB.
    const qint64 piece = 1 << 16;
    LocalHttpServer server;
    LocalHttpServer::Answer a;
    a.headers = {{"Content-Type", "text/html"}};
    a.streamLength = announced;
    // Returns the piece for an index, and an empty array ends the body. For 1048577 bytes, indexes
    // 0 to 15 give 65536 bytes each, index 16 gives the one left over and index 17 gives nothing.
    a.stream = [length, piece](qint64 index) {
        const qint64 at = index * piece;
        const qint64 end = length < 0 ? qint64(1) << 30 : length;
        return at >= end ? QByteArray() : QByteArray(int(qMin(piece, end - at)), 'x');
    };
    server.setAnswer("/big", a);
    TransferClient client;
    QSignalSpy spy(&client, &TransferClient::StateChanged);
    QByteArray type;
    const QByteArray body = client.FetchBytes(server.url("/big"), &type, limit);
    QCOMPARE(client.tooLarge(), tooLarge);
    QCOMPARE(client.failed(), tooLarge);
    QVERIFY(!client.busy());
    if (tooLarge) {
        // A cut page is dropped altogether, so a caller can't mistake the part that arrived for
        // the page.
        QVERIFY(body.isEmpty());
        QCOMPARE(client.errorString(), QString("The page is larger than 1 MB: the transfer was stopped."));
        QCOMPARE(states(spy).last(), 11);
        // The transfer stopped near the limit: the server wrote at most what
        // was in flight beyond it.
        QVERIFY2(server.streamedBytes() < limit + (qint64(16) << 20), qPrintable(QString::number(server.streamedBytes())));
    } else {
        QCOMPARE(body, QByteArray(int(length), 'x'));
        QCOMPARE(type, QByteArray("text/html"));
        QCOMPARE(states(spy).last(), 12);
    }
    // The client is free for the next transfer.
    server.setAnswer("/fast", 200, "done", "text/plain");
    QCOMPARE(client.OpenURL(server.url("/fast")), QStringLiteral("done"));
}

void TestTransferClient::endlessErrorPageIsNotFetched()
{
    LocalHttpServer server;
    LocalHttpServer::Answer a;
    a.status = 404;
    a.headers = {{"Content-Type", "text/html"}};
    // Ends by itself at 1 GiB, far past what the test waits for.
    a.stream = [](qint64 index) { return index < (1 << 14) ? QByteArray(1 << 16, 'x') : QByteArray(); };
    server.setAnswer("/missing", a);
    TransferClient client;
    QCOMPARE(client.FetchBytes(server.url("/missing")), QByteArray());
    QVERIFY(client.failed());
    // The body is endless too, but the status is what ended the transfer, so the size must not be
    // given as the cause.
    QVERIFY(!client.tooLarge());
    QCOMPARE(client.httpStatus(), 404);
    QCOMPARE(client.errorString(), QString("HTTP 404 Not Found"));
    // Stopped at its status line: no more than what was under way came.
    QVERIFY2(server.streamedBytes() < (qint64(16) << 20), qPrintable(QString::number(server.streamedBytes())));
}

// A page sent packed with gzip arrives unpacked.
void TestTransferClient::packedPage()
{
    // 5000 lines of 14 bytes and 26 bytes of frame make 70026 bytes, highly repetitive and so far
    // smaller when packed.
    const QByteArray page = "<html><body>" + QByteArray("<p>packed</p>\n").repeated(5000) + "</body></html>";
    LocalHttpServer server;
    LocalHttpServer::Answer a;
    a.body = Gzip(page);
    a.headers = {{"Content-Type", "text/html"}, {"Content-Encoding", "gzip"}};
    server.setAnswer("/packed", a);
    TransferClient client;
    QByteArray type;
    // The comparison is with the unpacked page, so the caller never deals with the
    // Content-Encoding.
    QCOMPARE(client.FetchBytes(server.url("/packed"), &type), page);
    QVERIFY(!client.failed());
    QCOMPARE(type, QByteArray("text/html"));
}

void TestTransferClient::packedPagePastTheLimitStops_data()
{
    QTest::addColumn<qint64>("unpacked");
    // A few megabytes of gzip that unpack to gigabytes, and a page a little past the limit.
    QTest::newRow("gigabytes") << (qint64(4) << 30);
    // 64 MiB and 16 MiB more make 80 MiB. Packed, that is far below the limit, so only a count of
    // the unpacked bytes can stop it.
    QTest::newRow("past the limit") << WebPage::SizeLimit + (qint64(16) << 20);
}

// A gzip page that unpacks past the limit ends, and says why, after no more
// than the limit of it was unpacked.
void TestTransferClient::packedPagePastTheLimitStops()
{
    QFETCH(qint64, unpacked);
    LocalHttpServer server;
    LocalHttpServer::Answer a;
    a.headers = {{"Content-Type", "text/html"}, {"Content-Encoding", "gzip"}};
    a.stream = GzipStream(unpacked);
    server.setAnswer("/bomb", a);
    TransferClient client;
    QSignalSpy spy(&client, &TransferClient::StateChanged);
    // No limit is passed, so the default one applies, the 64 MB named in the message below.
    QCOMPARE(client.FetchBytes(server.url("/bomb")), QByteArray());
    QVERIFY(client.failed());
    QVERIFY(!client.busy());
    QCOMPARE(client.errorString(), QString("The page unpacks to more than 64 MB: the transfer was stopped."));
    QCOMPARE(states(spy).last(), 11);
    // Stopped near the limit: some 64 KiB of gzip per 64 MiB, and what was in flight.
    QVERIFY2(server.streamedBytes() < (qint64(4) << 20), qPrintable(QString::number(server.streamedBytes())));
    // The client is free for the next transfer.
    server.setAnswer("/fast", 200, "done", "text/plain");
    QCOMPARE(client.OpenURL(server.url("/fast")), QStringLiteral("done"));
}

void TestTransferClient::stalledTransferEnds_data()
{
    QTest::addColumn<bool>("headers");
    // The two rows stall at different points: after the headers and a first piece, or before any
    // answer at all.
    QTest::newRow("headers, then nothing") << true;
    QTest::newRow("no answer") << false;
}

// A server that stops sending ends the wait after the idle time, with a
// message that says so.
void TestTransferClient::stalledTransferEnds()
{
    QFETCH(bool, headers);
    LocalHttpServer server;
    LocalHttpServer::Answer a;
    a.headers = {{"Content-Type", "text/html"}};
    if (headers) {
        // A piece of the page, and the next only in an hour.
        a.streamEvery = 3600 * 1000;
        // It never returns an empty piece, so the body has no end of its own and only the idle
        // time can finish the transfer.
        a.stream = [](qint64) { return QByteArray("<html>"); };
    } else {
        a.hold = true;
    }
    server.setAnswer("/stuck", a);
    TransferClient client;
    // Checked before the next line changes it, so a new client is known to start with the default.
    QCOMPARE(client.idleTimeout(), TransferClient::DefaultIdleTimeout);
    // In milliseconds: 300 appears in the message as 0.3 seconds.
    client.setIdleTimeout(300);
    QSignalSpy spy(&client, &TransferClient::StateChanged);
    QCOMPARE(client.FetchBytes(server.url("/stuck")), QByteArray());
    QVERIFY(client.failed());
    QVERIFY(client.stalled());
    QVERIFY(!client.busy());
    QCOMPARE(client.errorString(), QString("Nothing came from the server for 0.3 seconds: the transfer was stopped."));
    QCOMPARE(states(spy).last(), 11);
    // State 7 tells the rows apart: it is reached once headers have come and is missing when the
    // server never answered.
    QCOMPARE(states(spy).contains(7), headers);
    // A transfer that keeps coming, however slowly, is not stalled: it lasts
    // longer than the idle time, and no gap between its pieces comes near it,
    // even on a machine too busy to keep the server's pace.
    LocalHttpServer::Answer slow;
    slow.headers = {{"Content-Type", "text/plain"}};
    slow.streamEvery = 50;
    // 60 pieces 50 ms apart last about 3 seconds, longer than the idle time of 2 seconds set
    // below. A limit on the whole transfer would fail here, while a limit on each gap does not.
    slow.stream = [](qint64 index) { return index < 60 ? QByteArray("x") : QByteArray(); };
    server.setAnswer("/slow", slow);
    client.setIdleTimeout(2000);
    QCOMPARE(client.FetchBytes(server.url("/slow")), QByteArray(60, 'x'));
    QVERIFY(!client.failed());
    // The flag was set by the first fetch, so a new transfer has to clear it.
    QVERIFY(!client.stalled());
}

// The network classes and timers need an application object, which this macro creates before it
// runs the slots. The moc include below it is needed because the Q_OBJECT class is declared in a
// source file.
QTEST_MAIN(TestTransferClient)
#include "tst_transferclient.moc"
