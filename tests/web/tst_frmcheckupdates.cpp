// Check for updates against a local HTTP server: the verdicts, a failed fetch, two checks in a row, the busy picture and the download.
#include "document/tst_frmdocument_fixture.h"
#include "platform/intervaltimer.h"
#include "platform/transferclient.h"
#include "support/localhttpserver.h"
#include "web/frmcheckupdates.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Drives the update window through clicks on Command2 and reads the outcome from its list, button
// caption, timer and picture. Setup points TARNEL_UPDATE_LOCATION at a local server before it
// makes the window. A click returns only when the check or download has ended, so results are
// compared right after clickAction(), and whatever must be seen while a request waits is queued
// before the click with a zero timer. The list grows at the top, so listTexts() gives the newest
// line first. A newer version turns the same button into the download button, which is why the
// download tests click twice.
QStringList listTexts(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

const QString kNewer = QStringLiteral("Newer version available! Press 'Download' to download the new version!");
const QString kSame = QStringLiteral("Sorry... You have the newest version...");
const QString kError = QStringLiteral("An error occurred in communicating with the host computer.");
const QString kCompleted = QStringLiteral("The request has completed and all data has been received.");

} // namespace

class TestFrmCheckUpdates : public QObject
{
    Q_OBJECT
private slots:
    void opensAtRest();
    void verdict_data();
    void verdict();
    void missingVersionFile();
    void twoChecksInARow();
    void endlessLineStaysOutOfTheControls();
    void animationSteps();
    void download();
    void downloadCancelled();
    void downloadFails();
    void closingDuringCheck();
    void shownFromHelpMenu();

private:
    // Member order matters: the window takes the main window of fx as its parent, and the
    // constructor needs the server's address, so both must exist before its body runs.
    struct Setup
    {
        DocumentFixture fx;
        ScriptedPrompts prompts;
        LocalHttpServer server;
        // Turns null when the window deletes itself, as it does after being closed during a check.
        QPointer<frmCheckUpdates> dlg;
        Setup()
        {
            qputenv("TARNEL_UPDATE_LOCATION", server.url("/rel/").toUtf8());
            dlg = new frmCheckUpdates(fx.main.get());
            dlg->show();
        }
        ~Setup()
        {
            // Deletes the window while its parent and the server still exist; the members go only
            // after this body.
            if (dlg)
                delete dlg.data();
            qunsetenv("TARNEL_UPDATE_LOCATION");
        }
        void serveVersion(const QByteArray &text) { server.setAnswer("/rel/version.txt", 200, text, "text/plain"); }
        void clickAction() { QTest::mouseClick(dlg->Command2, Qt::LeftButton); }
        // A failed comparison leaves only this helper: the test is marked as failed, but its next
        // lines still run.
        void expectAtRest() const
        {
            QCOMPARE(dlg->Timer1->Interval(), 0);
            QVERIFY(!dlg->Timer1->isActive());
            QCOMPARE(dlg->coin().left, 120);
            QCOMPARE(dlg->coin().width, 480);
            QCOMPARE(dlg->Image1->geometry(), QRect(InsertDialogPx(120), InsertDialogPx(120), InsertDialogPx(480), InsertDialogPx(480)));
            QVERIFY(!QApplication::overrideCursor());
            QVERIFY(dlg->Command2->isEnabled());
        }
        // Uses the window's own conversion, so the expected geometry is rounded just as the
        // picture's is.
        static int InsertDialogPx(double twips) { return frmCheckUpdates::px(twips); }
    };
};

void TestFrmCheckUpdates::opensAtRest()
{
    Setup s;
    QCOMPARE(s.dlg->windowTitle(), QStringLiteral("Check For Updates"));
    QCOMPARE(s.dlg->Command2->text(), QStringLiteral("Check Now"));
    QCOMPARE(s.dlg->Command1->text(), QStringLiteral("&Close"));
    QCOMPARE(s.dlg->List1->count(), 0);
    QVERIFY(s.dlg->Text1->isHidden());
    s.expectAtRest();
    QVERIFY(s.server.requests().isEmpty());
}

void TestFrmCheckUpdates::verdict_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("newest");
    QTest::newRow("same") << QByteArray("2.1.1168\n") << false << QStringLiteral("Newest version is 2.1.1168");
    QTest::newRow("newer") << QByteArray("2.2.0\n") << true << QStringLiteral("Newest version is 2.2.0");
    // Only the line feed is cut off. The carriage return stays in the text, so "2.1.1168\r" no
    // longer equals 2.1.1168 and counts as newer.
    QTest::newRow("CR LF") << QByteArray("2.1.1168\r\n") << true << QStringLiteral("Newest version is 2.1.1168\r");
}

void TestFrmCheckUpdates::verdict()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, newer);
    QFETCH(QString, newest);
    Setup s;
    s.serveVersion(file);
    s.clickAction();

    QStringList expected{newer ? kNewer : kSame, newest, QString(), "Validating Version...", kCompleted};
    const QStringList lines = listTexts(s.dlg->List1);
    QCOMPARE(lines.mid(0, 5), expected);
    QCOMPARE(lines.last(), QStringLiteral("Looking up the IP address of the specified host computer."));
    // Four lines come from the check itself: the verdict, the newest version, the blank and
    // "Validating Version...". The other eleven report the transfer, from kCompleted down to the
    // address lookup, which makes 15.
    QCOMPARE(lines.size(), 4 + 11);
    QCOMPARE(s.dlg->List1->currentRow(), 0);
    QCOMPARE(s.dlg->Command2->text(), newer ? QStringLiteral("&Download Now!") : QStringLiteral("Check Now"));
    // A newer version alone fetches nothing more; the archive waits for the second click.
    QCOMPARE(s.server.requestedPaths(), QStringList{"/rel/version.txt"});
    s.expectAtRest();
}

void TestFrmCheckUpdates::missingVersionFile()
{
    Setup s; // nothing served: 404
    s.clickAction();
    const QStringList lines = listTexts(s.dlg->List1);
    QCOMPARE(lines.first(), kError);
    QVERIFY(!lines.contains("Validating Version..."));
    QVERIFY(!lines.contains(kCompleted));
    QCOMPARE(s.dlg->Command2->text(), QStringLiteral("Check Now"));
    s.expectAtRest();

    // Nothing listens at all.
    qputenv("TARNEL_UPDATE_LOCATION", QStringLiteral("http://127.0.0.1:%1/rel/").arg(LocalHttpServer::closedPort()).toUtf8());
    // The button still says "Check Now" after the 404, so this click is another check and not a
    // download.
    s.clickAction();
    QCOMPARE(listTexts(s.dlg->List1).first(), kError);
    QVERIFY(!listTexts(s.dlg->List1).contains("Validating Version..."));
    s.expectAtRest();
}

void TestFrmCheckUpdates::twoChecksInARow()
{
    Setup s;
    s.serveVersion("2.1.1168\n");
    s.clickAction();
    const QStringList first = listTexts(s.dlg->List1);
    // This is a second check only because the served version is the same; with a newer one the
    // button would now download.
    s.clickAction();
    // The second check gives its verdict again, over a fresh list.
    QCOMPARE(listTexts(s.dlg->List1), first);
    QCOMPARE(first.first(), kSame);
    QCOMPARE(s.server.requests().size(), 2);
}

// A version file of one line of 20 MB: the verdict shows its beginning, and no
// control of the window is ever handed the whole text (a text box lays out a
// line of megabytes for seconds, with the window dead meanwhile).
void TestFrmCheckUpdates::endlessLineStaysOutOfTheControls()
{
    Setup s;
    // (20 << 20) / 6 gives 3495253 repeats of six bytes, 20971518 bytes before the line feed.
    s.serveVersion(QByteArray("9.9.9 ").repeated((20 << 20) / 6) + "\n");
    int longest = 0;
    // Both connections are made before the click and keep the longest text seen at any moment,
    // since a text that was set and then replaced would not show at the end.
    connect(s.dlg->Text1, &QPlainTextEdit::textChanged, s.dlg,
            [&] { longest = qMax(longest, s.dlg->Text1->document()->characterCount()); });
    connect(s.dlg->List1->model(), &QAbstractItemModel::rowsInserted, s.dlg, [&](const QModelIndex &, int first, int last) {
        for (int row = first; row <= last; ++row)
            longest = qMax(longest, int(s.dlg->List1->item(row)->text().size()));
    });
    s.clickAction();
    const QStringList lines = listTexts(s.dlg->List1);
    QCOMPARE(lines.first(), kNewer);
    // Only the start is compared, and the failure message is cut to 80 characters to keep
    // megabytes out of the test log.
    QVERIFY2(lines.value(1).startsWith(QStringLiteral("Newest version is 9.9.9 9.9.9 ")), qPrintable(lines.value(1).left(80)));
    QVERIFY2(longest < 200, qPrintable(QString::number(longest)));
    QCOMPARE(s.dlg->Command2->text(), QStringLiteral("&Download Now!"));
    s.expectAtRest();
}

void TestFrmCheckUpdates::animationSteps()
{
    Setup s;
    QList<int> widths;
    // The steps are called by hand, so the widths do not depend on timing.
    for (int i = 0; i < 26; ++i) {
        s.dlg->Timer1_Timer();
        widths << s.dlg->coin().width;
        QCOMPARE(s.dlg->Image1->width(), frmCheckUpdates::px(s.dlg->coin().width));
        QCOMPARE(s.dlg->Image1->height(), frmCheckUpdates::px(480));
    }
    QCOMPARE(widths.mid(0, 3), (QList<int>{460, 440, 420}));
    // Each step takes 20 off 480, so step 24 (index 23) reaches 0 and the width then grows again
    // to 20 and 40.
    QCOMPARE(widths.mid(22, 4), (QList<int>{20, 0, 20, 40}));
    // The picture turns about its middle: at width 40 the left edge has moved in by (480 - 40) / 2
    // = 220.
    QCOMPARE(s.dlg->coin().left, 120 + 220);

    // A check started mid-turn ends with the picture at rest, timer stopped;
    // while it waits the timer runs at 5 ms.
    s.serveVersion("2.2.0\n");
    int interval = -1;
    // Runs inside the event loop of the waiting check. After the click the interval is back at 0,
    // so it can only be read from here.
    QTimer::singleShot(0, s.dlg, [&] { interval = s.dlg->Timer1->Interval(); });
    s.clickAction();
    QCOMPARE(interval, 5);
    s.expectAtRest();
}

void TestFrmCheckUpdates::download()
{
    QByteArray archive(200000, 'z');
    // The four bytes in front bring the archive to 200004 bytes, the number the progress line must
    // show.
    archive.prepend("PK\x03\x04");
    Setup s;
    s.serveVersion("2.2.0\n");
    s.server.setAnswer("/rel/tarnel.zip", 200, archive, "application/zip");
    s.clickAction();
    QCOMPARE(s.dlg->Command2->text(), QStringLiteral("&Download Now!"));

    // A folder of its own, so that the listing below shows just what the download left there.
    const QString target = s.fx.env.scratch() + "/saved/new.zip";
    QDir().mkpath(s.fx.env.scratch() + "/saved");
    // The answer must be queued before the click, because the window asks for the file name during
    // it.
    s.prompts.expectSaveFile(target);
    s.clickAction();
    QVERIFY(s.prompts.allAnswered());
    QCOMPARE(s.prompts.lastFileRequest.fileName, QStringLiteral("tarnel.zip"));
    QCOMPARE(TestEnv::readFile(target), archive);
    const QStringList lines = listTexts(s.dlg->List1);
    QCOMPARE(lines.first(), QStringLiteral("Download complete: ") + QDir::toNativeSeparators(target));
    QVERIFY(lines.contains("Do NOT close this window before the download is completed!!"));
    QVERIFY(lines.contains("Starting downloading..."));
    // With the newest line on top, a higher index means an earlier line: the start was reported
    // before the warning.
    QVERIFY(lines.indexOf("Starting downloading...") > lines.indexOf("Do NOT close this window before the download is completed!!"));
    // arg() fills both %1, so the bytes received must equal the total.
    QVERIFY(lines.contains(QStringLiteral("Downloaded %1 of %1 bytes").arg(archive.size())));
    QCOMPARE(s.server.requestedPaths(), (QStringList{"/rel/version.txt", "/rel/tarnel.zip"}));
    // Only the archive is in the folder: nothing was unpacked beside it.
    QCOMPARE(QDir(s.fx.env.scratch() + "/saved").entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{"new.zip"});
    QCOMPARE(s.dlg->Command2->text(), QStringLiteral("&Download Now!"));
    QVERIFY(s.dlg->Command2->isEnabled());
}

void TestFrmCheckUpdates::downloadCancelled()
{
    Setup s;
    s.serveVersion("3.0.0\n");
    s.clickAction();
    s.prompts.expectSaveFile(std::nullopt);
    s.clickAction();
    QVERIFY(s.prompts.allAnswered());
    // The file name is asked for before the archive, so a cancelled question sends no request.
    QCOMPARE(s.server.requestedPaths(), QStringList{"/rel/version.txt"});
    QCOMPARE(listTexts(s.dlg->List1).first(), QStringLiteral("Download canceled."));
}

void TestFrmCheckUpdates::downloadFails()
{
    Setup s;
    s.serveVersion("3.0.0\n"); // no archive: 404
    s.clickAction();
    const QString target = s.fx.env.scratch() + "/tarnel.zip";
    s.prompts.expectSaveFile(target);
    s.clickAction();
    // The server's 404 answer must not end up under the chosen name.
    QVERIFY(!QFile::exists(target));
    QVERIFY(listTexts(s.dlg->List1).first().startsWith("Download failed: "));
    QVERIFY(s.dlg->Command2->isEnabled());
}

void TestFrmCheckUpdates::closingDuringCheck()
{
    Setup s;
    LocalHttpServer::Answer held;
    held.hold = true;
    s.server.setAnswer("/rel/version.txt", held);
    QPointer<frmCheckUpdates> guard = s.dlg;
    bool waiting = false;
    QTimer::singleShot(0, s.dlg, [&] {
        // Waits until the request has reached the server, so that the window is closed in the
        // middle of a transfer.
        QTRY_COMPARE(s.server.requests().size(), 1);
        waiting = guard->busy() && !guard->Command2->isEnabled() && guard->Timer1->isActive();
        guard->Command1->click();
    });
    s.clickAction();
    QVERIFY(waiting);
    // The window is deleted only once events run again, so the test has to wait for it.
    QTRY_VERIFY(!guard);
    // The wait cursor belongs to the whole application and would outlive the window if the
    // broken-off check did not take it back.
    QVERIFY(!QApplication::overrideCursor());
}

void TestFrmCheckUpdates::shownFromHelpMenu()
{
    DocumentFixture fx;
    ScriptedPrompts prompts;
    QAction *item = fx.main->menuItem("mnuCheckforUpdates");
    QVERIFY(item && item->isEnabled());
    bool modal = false;
    // Queued before trigger(), which does not return while the modal window is open; the click on
    // Command1 lets it go on.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<frmCheckUpdates *>(QApplication::activeModalWidget()));
        auto *dlg = qobject_cast<frmCheckUpdates *>(QApplication::activeModalWidget());
        modal = dlg->isModal() && dlg->parentWidget() == fx.main.get();
        dlg->Command1->click();
    });
    item->trigger();
    QVERIFY(modal);
}

TARNEL_TEST_MAIN(TestFrmCheckUpdates)
#include "tst_frmcheckupdates.moc"
