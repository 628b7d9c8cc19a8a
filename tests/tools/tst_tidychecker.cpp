// The Error Checker layer with the real tidy: Check! lists the messages and totals, a row click places the caret.
#include "tools/tidychecker.h"
#include "document/highlightengine.h"
#include "tools/tidyreport.h"
#include "platform/attheend.h"
#include "platform/scratchfolder.h"
#include "tools/tidy_fixture.h"
#include "support/filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>

class TestTidyChecker : public QObject
{
    Q_OBJECT
private slots:
    void checkListsMessagesAndTotals();
    void resultsListedWhenTidyEnds();
    void rowClickPlacesCaret_data();
    void rowClickPlacesCaret();
    void rowBeyondSixteenBits();
    void withoutDocument();
    void failures_data();
    void failures();
    void newerCheckReplacesRunning();
    void fullTemporaryFolderTellsWhy();
    void listFollowsTheActiveDocument();
    void resultsGoToTheCheckedDocument();
    void designViewIsCheckedAsItShows();
    void aCheckEndsAtItsBound();
    void aCheckAtItsBoundListsItsFirstMessages();
    void aLongReportIsListedToItsBound_data();
    void aLongReportIsListedToItsBound();
    void stopWhileTheReportIsRead();
    void aReportEndedInsideACharacter();
    void aRunningCheckEnds_data();
    void aRunningCheckEnds();
    // Runs the program's end: last, as nothing runs after it in a program.
    void theProgramsEndEndsARunningCheck();
};

namespace {

// Line 4 is tab-indented, line 6 two tabs; CR LF throughout.
const QByteArray kPage = "<html>\r\n"
                         "<head><title>t</title></head>\r\n"
                         "<body>\r\n"
                         "\t<p>one, <foo>two</foo></p>\r\n"
                         "<p align=\"left,right\">x</p>\r\n"
                         "\t\t<img src=\"a.png\" alt=\"a\" myerror=\"1\">\r\n"
                         "<table summary=\"s\"><tr><td>1</td></tr></table>\r\n"
                         "</body>\r\n"
                         "</html>\r\n";

const QStringList kRows{
    "Checking document...",
    "",
    "line 1 column 1 - Warning: missing <!DOCTYPE> declaration",
    "line 4 column 10 - Error: <foo> is not recognized!",
    "line 4 column 10 - Warning: discarding unexpected <foo>",
    "line 4 column 18 - Warning: discarding unexpected </foo>",
    "line 5 column 1 - Warning: <p> attribute \"align\" has invalid value \"left",
    "line 7 column 1 - Warning: The summary attribute on the <table> element is obsolete in HTML5",
    "line 5 column 1 - Warning: <p> attribute \"align\" not allowed for HTML5",
    "line 6 column 3 - Warning: <img> proprietary attribute \"myerror\"",
    "",
    "Warnings: 7",
    "Errors: 2",
};

const char kFailure[] = "Sorry! Tarnel can't check this document for errors. Please try again!";

QStringList rows(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Whether a check still waits for tidy; a window without its checker never
// counts as done.
bool checking(frmMain *main)
{
    const auto *checker = main->findChild<TidyChecker *>("TidyChecker");
    return !checker || checker->checking();
}

// Waits until the check has filled the list (its last row is the errors total).
bool checkDone(frmMain *main)
{
    return QTest::qWaitFor([main] {
        return main->List5->count() > 0 && main->List5->item(main->List5->count() - 1)->text().startsWith("Errors: ");
    });
}

// Makes doc the active document, as a click on its window does.
void activate(frmMain *main, frmDocument *doc)
{
    for (QMdiSubWindow *sub : main->mdiArea()->subWindowList())
        if (sub->widget() == doc)
            main->mdiArea()->setActiveSubWindow(sub);
}

// A tidy that writes one message, then takes its time.
const QByteArray kSlowTidy = "printf 'line 1 column 1 - Warning: first\\n' > \"$5\"\nexec sleep 60\n";

// The running tidy's process number, 0 when none runs.
qint64 runningTidy(frmMain *main)
{
    const auto *checker = main->findChild<TidyChecker *>("TidyChecker");
    const auto *tidy = checker ? checker->findChild<QProcess *>() : nullptr;
    return tidy && tidy->state() == QProcess::Running ? tidy->processId() : 0;
}

// Whether the process is gone (ended and collected).
bool gone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) != 0;
}

// This run's check folders that stand in every place short-lived files go.
QStringList runFolders()
{
    const QString ofThisRun = QString("tarnel-tidy-%1-*").arg(QCoreApplication::applicationPid());
    QStringList found;
    for (const QString &place : ScratchFolder::Places())
        for (const QString &name : QDir(place).entryList({ofThisRun}, QDir::Dirs | QDir::NoDotAndDotDot))
            found << place + "/" + name;
    return found;
}

// Every name of this run's short-lived files, whatever its kind (things let
// go of too), in every place they go.
QStringList namesOfThisRun()
{
    const QString ofThisRun = QString("tarnel-*-%1-*").arg(QCoreApplication::applicationPid());
    QStringList found;
    for (const QString &place : ScratchFolder::Places())
        for (const QString &name : QDir(place).entryList({ofThisRun}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            found << place + "/" + name;
    return found;
}

const QByteArray kOtherPage = "<!DOCTYPE html>\r\n<html><head><title>t</title></head>\r\n<body><p>x</b></body></html>\r\n";

} // namespace

void TestTidyChecker::checkListsMessagesAndTotals()
{
    TidyFixture f;
    frmDocument *doc = f.documentWith(kPage);
    const QString before = doc->rtfText->Text();
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    QVERIFY(checkDone(f.main.get()));
    QCOMPARE(rows(f.main->List5), kRows);
    QVERIFY(!checking(f.main.get()));
    QCOMPARE(doc->rtfText->Text(), before);
    QCOMPARE(doc->Modyfied->text(), QString("0"));
    QVERIFY(f.prompts.asked().isEmpty());
}

// The list holds the results the moment tidy has ended: nothing is waited
// for after its end.
void TestTidyChecker::resultsListedWhenTidyEnds()
{
    TidyFixture f;
    f.documentWith(kPage);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    auto *tidyChecker = f.main->findChild<TidyChecker *>("TidyChecker");
    QVERIFY(tidyChecker);
    auto *tidy = tidyChecker->findChild<QProcess *>();
    QVERIFY(tidy);
    QStringList atEnd;
    // Told after the checker, which heard of the end first.
    connect(tidy, &QProcess::finished, this, [&] { atEnd = rows(f.main->List5); });
    QVERIFY(checkDone(f.main.get()));
    QCOMPARE(atEnd, kRows);
    QVERIFY(!checking(f.main.get()));
}

void TestTidyChecker::rowClickPlacesCaret_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("line");      // 0-based line the caret lands on
    QTest::addColumn<QString>("at");    // text right after the caret
    QTest::newRow("tab-indented line") << kRows[3] << 3 << "<foo>two";
    QTest::newRow("two tabs") << kRows[9] << 5 << "<img src";
    QTest::newRow("first character") << kRows[2] << 0 << "<html>";
    QTest::newRow("totals row") << kRows[11] << 0 << "<html>";
    QTest::newRow("checking row") << kRows[0] << 0 << "<html>";
}

void TestTidyChecker::rowClickPlacesCaret()
{
    QFETCH(QString, row);
    QFETCH(int, line);
    QFETCH(QString, at);
    TidyFixture f;
    frmDocument *doc = f.documentWith(kPage);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    QVERIFY(checkDone(f.main.get()));
    QListWidget *list = f.main->List5;
    const QList<QListWidgetItem *> found = list->findItems(row, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    doc->rtfText->setSelStart(doc->rtfText->TextLength());
    emit list->itemClicked(found.first());
    CodeHighlight *ed = doc->rtfText;
    QCOMPARE(ed->LineIndex(), line);
    QCOMPARE(ed->Text().mid(ed->SelStart(), at.size()), at);
    // Positions count CR LF as two characters.
    QCOMPARE(ed->SelStart(), ed->LineStartPos(line) + ed->Text().mid(ed->LineStartPos(line)).indexOf(at));
    QCOMPARE(ed->Text().left(ed->SelStart()).count("\r\n"), line);
}

void TestTidyChecker::rowBeyondSixteenBits()
{
    TidyFixture f;
    QByteArray text;
    for (int i = 1; i <= 40001; ++i)
        text += "<p>" + QByteArray::number(i) + "</p>\r\n";
    frmDocument *doc = f.newDocument();
    f.prompts.expectMessage(MsgResult::Ok, "This is very large!");
    doc->FillText(QString::fromLatin1(text));
    f.main->List5->addItem("line 40000 column 4 - Warning: x");
    emit f.main->List5->itemClicked(f.main->List5->item(0));
    CodeHighlight *ed = doc->rtfText;
    QCOMPARE(ed->LineIndex(), 39999);
    QCOMPARE(ed->Text().mid(ed->SelStart(), 6), QString("40000<"));
}

void TestTidyChecker::withoutDocument()
{
    TidyFixture f;
    f.prompts.expectMessage(MsgResult::Ok, kFailure);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    QVERIFY(f.prompts.allAnswered());
    QCOMPARE(rows(f.main->List5), (QStringList{"Checking document...", ""}));
    QVERIFY(!checking(f.main.get()));
    // A row click with no document does nothing.
    f.main->List5->addItem("line 2 column 1 - x");
    emit f.main->List5->itemClicked(f.main->List5->item(2));
}

void TestTidyChecker::failures_data()
{
    QTest::addColumn<QByteArray>("ownTidy");   // empty: no tidy anywhere
    QTest::addColumn<bool>("atOnce");          // the message comes from the click itself
    QTest::newRow("no tidy on PATH") << QByteArray() << true;
    QTest::newRow("tidy crashes") << QByteArray("kill -SEGV $$\n") << false;
    QTest::newRow("tidy fails") << QByteArray("exit 9\n") << false;
    QTest::newRow("no error file") << QByteArray("exit 1\n") << false;
}

void TestTidyChecker::failures()
{
    QFETCH(QByteArray, ownTidy);
    QFETCH(bool, atOnce);
    TidyFixture f;
    f.hideTidyFromPath();
    if (!ownTidy.isEmpty())
        f.ownTidy(ownTidy);
    frmDocument *doc = f.documentWith(kPage);
    const QString before = doc->rtfText->Text();
    f.prompts.expectMessage(MsgResult::Ok, kFailure);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    if (atOnce)
        QVERIFY(f.prompts.allAnswered());
    QTRY_VERIFY(f.prompts.allAnswered());
    QCOMPARE(rows(f.main->List5), (QStringList{"Checking document...", ""}));
    QVERIFY(!checking(f.main.get()));
    QCOMPARE(doc->rtfText->Text(), before);
}

void TestTidyChecker::newerCheckReplacesRunning()
{
    // The program's own tidy is preferred to the one on PATH. This one is slow
    // and names its run, so a late first run would show in the list.
    TidyFixture f;
    f.ownTidy("sleep 0.3\n"
              "printf 'line 1 column 1 - Warning: from %s\\n' \"$6\" > \"$5\"\n");
    f.documentWith(kPage);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    QVERIFY(checkDone(f.main.get()));
    QTest::qWait(400); // time for a run that was not ended to come back
    const QStringList got = rows(f.main->List5);
    QCOMPARE(got.size(), 6);
    QVERIFY(got[2].startsWith("line 1 column 1 - Warning: from /"));
    QCOMPARE(got.mid(3), (QStringList{"", "Warnings: 1", "Errors: 0"}));
}

// A temporary folder that is full (a file size limit in a child process):
// the check's copy of the page cannot be written; the check says so, naming
// the copy and the cause, and starts no tidy.
void TestTidyChecker::fullTemporaryFolderTellsWhy()
{
    TidyFixture f;
    frmDocument *doc = f.documentWith(kPage);
    const QString before = doc->rtfText->Text();
    QVERIFY(RunWithFileSizeLimit(10, [&] {
        ScriptedPrompts prompts;
        Prompts::install(&prompts);
        prompts.expectMessage(MsgResult::Ok, kFailure);
        QTest::mouseClick(f.main->Command3, Qt::LeftButton);
        Prompts::install(&f.prompts);
        const QString told = prompts.messages().value(0);
        return prompts.allAnswered() && told.contains("chkdoc.txt") && told.contains(FileTooLarge())
            && !checking(f.main.get()) && doc->rtfText->Text() == before;
    }));
}

void TestTidyChecker::listFollowsTheActiveDocument()
{
    TidyFixture f;
    frmDocument *first = f.documentWith(kPage);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    QVERIFY(checkDone(f.main.get()));
    QCOMPARE(rows(f.main->List5), kRows);

    // Another document: its list is empty until it is checked.
    frmDocument *second = f.documentWith(kOtherPage);
    QCOMPARE(f.main->ActiveForm(), second);
    QTRY_COMPARE(f.main->List5->count(), 0);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    QVERIFY(checkDone(f.main.get()));
    const QStringList secondRows = rows(f.main->List5);
    QVERIFY(secondRows.contains("line 3 column 11 - Warning: discarding unexpected </b>"));

    // Each document brings its own results back.
    activate(f.main.get(), first);
    QTRY_COMPARE(rows(f.main->List5), kRows);
    activate(f.main.get(), second);
    QTRY_COMPARE(rows(f.main->List5), secondRows);

    // Closing a document takes its results with it.
    activate(f.main.get(), first);
    QTRY_COMPARE(rows(f.main->List5), kRows);
    f.main->mdiArea()->activeSubWindow()->close();
    QTRY_COMPARE(f.main->ActiveForm(), second);
    QTRY_COMPARE(rows(f.main->List5), secondRows);
    f.main->mdiArea()->activeSubWindow()->close();
    QTRY_COMPARE(f.main->List5->count(), 0);
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestTidyChecker::resultsGoToTheCheckedDocument()
{
    // A slow tidy that names the file it read.
    TidyFixture f;
    f.ownTidy("sleep 0.5\n"
              "printf 'line 1 column 1 - Warning: from %s\\n' \"$6\" > \"$5\"\n");
    frmDocument *first = f.documentWith(kPage);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    // The person goes on to another document before the results are in.
    frmDocument *second = f.documentWith(kOtherPage);
    QTRY_COMPARE(f.main->List5->count(), 0);
    QTest::qWait(900);
    QCOMPARE(f.main->List5->count(), 0);
    activate(f.main.get(), first);
    QVERIFY(checkDone(f.main.get()));
    const QStringList got = rows(f.main->List5);
    QCOMPARE(got.size(), 6);
    QCOMPARE(got.mid(0, 2), (QStringList{"Checking document...", ""}));
    QVERIFY(got[2].startsWith("line 1 column 1 - Warning: from /"));
    // A click on a row puts the caret in the document the row belongs to.
    QTest::mouseClick(f.main->List5->viewport(), Qt::LeftButton, {},
                      f.main->List5->visualItemRect(f.main->List5->item(2)).center());
    QCOMPARE(first->rtfText->SelStart(), qsizetype(0));
    Q_UNUSED(second);
}

// In design view the check reads the page as the design shows it, edits
// included, and only reads it: the design page is not loaded again and no
// undo step is recorded.
void TestTidyChecker::designViewIsCheckedAsItShows()
{
    TidyFixture f;
    frmDocument *doc = f.designViewWithEdit(kOtherPage, "<img src=\"a.png\">");
    QVERIFY(doc);
    const int snapshots = doc->rtfText->undoRing().count();
    int loads = 0;
    connect(doc->Design, &DesignView::Loaded, this, [&loads] { ++loads; });
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    QVERIFY(doc->Design->isReady());
    QVERIFY(checkDone(f.main.get()));
    QVERIFY2(rows(f.main->List5).join('\n').contains("<img> lacks \"alt\" attribute"),
             qPrintable(rows(f.main->List5).join('\n')));
    QCOMPARE(doc->rtfText->undoRing().count(), snapshots);
    QCOMPARE(loads, 0);
    QCOMPARE(doc->Status->text(), QString("Design"));
    QVERIFY(f.prompts.asked().isEmpty());
}

// Unclosed inline tags make tidy's report grow far faster than the page: the
// check ends at the report's bound, lists what was read up to there and says
// why it stopped.
void TestTidyChecker::aCheckEndsAtItsBound()
{
    TidyFixture f;
    QByteArray page = "<html><body>\r\n";
    for (int i = 0; i < 3000; ++i)
        page += "<p><font color=red>line " + QByteArray::number(i) + " <b>x</p></font>\r\n";
    page += "</body></html>\r\n";
    f.prompts.expectMessage(MsgResult::Ok, HighlightEngine::TooLargeMessage());
    f.documentWith(page);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    QVERIFY(f.main->cmdStopCheck->isEnabled());
    QVERIFY(QTest::qWaitFor([&] { return !checking(f.main.get()); }, 120000));
    const QStringList got = rows(f.main->List5);
    QVERIFY2(got.size() > 1000, qPrintable(QString::number(got.size())));
    QCOMPARE(got.mid(got.size() - 4, 2),
             (QStringList{"", "The check stopped here: what tidy wrote grew past 16 MB. "
                              "The messages above are those read so far."}));
    QVERIFY(got.last().startsWith("Errors: "));
    // Every message row is whole: the one tidy was writing when it was ended is left out.
    for (const QString &row : got.mid(2, got.size() - 6))
        QVERIFY2(row.contains(QRegularExpression("^line \\d+ column \\d+ - (Warning|Info|Error): .+$")), qPrintable(row));
    QVERIFY(!f.main->cmdStopCheck->isEnabled());
    QVERIFY(runFolders().isEmpty() || QTest::qWaitFor([] { return runFolders().isEmpty(); }));
    QVERIFY(f.prompts.allAnswered());
}

// Tidy's report on a page of 300,000 unclosed <b> reaches its bound with
// some 300,000 messages: the first are listed, then a row that says how many
// more there were, and the totals count them all.
void TestTidyChecker::aCheckAtItsBoundListsItsFirstMessages()
{
    TidyFixture f;
    QByteArray page;
    for (int i = 0; i < 300000; ++i)
        page += "<p><b>x</p>\n";
    f.prompts.expectMessage(MsgResult::Ok, HighlightEngine::TooLargeMessage());
    f.documentWith(page);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !checking(f.main.get()); }, 120000));
    const QStringList got = rows(f.main->List5);
    const int listed = TidyReport::MostListed;
    QCOMPARE(got.size(), 2 + listed + 5);
    const QRegularExpressionMatch more =
        QRegularExpression("^The first (\\d+) messages are listed; (\\d+) more are counted in the totals below\\.$")
            .match(got[2 + listed]);
    QVERIFY2(more.hasMatch(), qPrintable(got[2 + listed]));
    QCOMPARE(more.captured(1).toInt(), listed);
    QCOMPARE(got.mid(got.size() - 4, 2),
             (QStringList{"", "The check stopped here: what tidy wrote grew past 16 MB. "
                              "The messages above are those read so far."}));
    // Every message tidy writes on this page is a warning, each once.
    QCOMPARE(got[got.size() - 2], QString("Warnings: %1").arg(listed + more.captured(2).toInt()));
    QCOMPARE(got.last(), QString("Errors: 0"));
    QVERIFY(more.captured(2).toInt() > 250000);
    QCOMPARE(got[2], QString("line 1 column 1 - Warning: missing <!DOCTYPE> declaration"));
    QCOMPARE(got[2 + listed - 1], QString("line 2500 column 4 - Warning: inserting implicit <b>"));
    QVERIFY(f.prompts.allAnswered());
}

namespace {

// A tidy that writes n positioned warnings, one a line, and ends as tidy
// does on a page with warnings.
QByteArray tidyWriting(int n)
{
    return QString("awk 'BEGIN { for (i = 1; i <= %1; i++) print \"line \" i \" column 4 - Warning: missing </b> before </p>\" }' > \"$5\"\n"
                   "exit 1\n")
        .arg(n)
        .toLatin1();
}

} // namespace

void TestTidyChecker::aLongReportIsListedToItsBound_data()
{
    QTest::addColumn<int>("messages");
    QTest::newRow("at the bound") << TidyReport::MostListed;
    QTest::newRow("one past the bound") << TidyReport::MostListed + 1;
    QTest::newRow("250,000 messages") << 250000;
}

// A long report lists its first messages, then a row that says how many
// more there were, then the totals of them all; its reading leaves the
// window free to turn (a short one is listed the moment tidy ends).
void TestTidyChecker::aLongReportIsListedToItsBound()
{
    QFETCH(int, messages);
    TidyFixture f;
    f.ownTidy(tidyWriting(messages));
    f.documentWith(kPage);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    auto *tidy = f.main->findChild<TidyChecker *>("TidyChecker")->findChild<QProcess *>();
    QVERIFY(tidy);
    // Turns of the window's event loop from tidy's end to the listing.
    QTimer turn;
    turn.setInterval(0);
    int turns = 0;
    connect(&turn, &QTimer::timeout, this, [&] { ++turns; });
    bool listedAtTidysEnd = false;
    connect(tidy, &QProcess::finished, this, [&] {
        listedAtTidysEnd = !checking(f.main.get());
        turn.start();
    });
    int turnsAtListing = -1;
    connect(f.main->List5->model(), &QAbstractItemModel::rowsInserted, this, [&] {
        if (turnsAtListing < 0 && f.main->List5->count() > 2)
            turnsAtListing = turns;
    });
    QVERIFY(QTest::qWaitFor([&] { return !checking(f.main.get()); }, 60000));

    const int listed = qMin(messages, TidyReport::MostListed);
    const QStringList got = rows(f.main->List5);
    QStringList after{"", QString("Warnings: %1").arg(messages), "Errors: 0"};
    if (messages > listed)
        after.prepend(QString("The first %1 messages are listed; %2 more %3 counted in the totals below.")
                          .arg(listed)
                          .arg(messages - listed)
                          .arg(messages - listed == 1 ? "is" : "are"));
    QCOMPARE(got.size(), 2 + listed + after.size());
    QCOMPARE(got.mid(2 + listed), after);
    QCOMPARE(got[2 + listed - 1], QString("line %1 column 4 - Warning: missing </b> before </p>").arg(listed));
    if (messages < 100000) {
        QVERIFY(listedAtTidysEnd);
    } else {
        // Read in sittings, the window turning in between.
        QVERIFY(!listedAtTidysEnd);
        QVERIFY2(turnsAtListing >= 2, qPrintable(QString::number(turnsAtListing)));
    }
    QVERIFY(!f.main->cmdStopCheck->isEnabled());
    QTRY_VERIFY(runFolders().isEmpty());
    QVERIFY(f.prompts.asked().isEmpty());
}

// Stop while a long report is read lists what was read so far, and why.
void TestTidyChecker::stopWhileTheReportIsRead()
{
    TidyFixture f;
    f.ownTidy(tidyWriting(250000));
    f.documentWith(kPage);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    auto *tidy = f.main->findChild<TidyChecker *>("TidyChecker")->findChild<QProcess *>();
    QVERIFY(tidy);
    QTimer turn;
    turn.setInterval(0);
    int turns = 0;
    connect(&turn, &QTimer::timeout, this, [&] {
        // Some way into the reading of its messages (its 13 MB decoded a
        // megabyte a sitting first), the person clicks Stop.
        if (++turns == 20)
            QTest::mouseClick(f.main->cmdStopCheck, Qt::LeftButton);
    });
    connect(tidy, &QProcess::finished, this, [&] { turn.start(); });
    QVERIFY(QTest::qWaitFor([&] { return !checking(f.main.get()); }, 60000));
    QVERIFY(turns >= 20);
    const QStringList got = rows(f.main->List5);
    QVERIFY2(got.size() >= 6, qPrintable(got.join('\n')));
    QCOMPARE(got.mid(got.size() - 4),
             (QStringList{"", "The check stopped here: it was stopped. The messages above are those read so far.",
                          got[got.size() - 2], "Errors: 0"}));
    // What was read: the report's first messages, every one counted.
    const int read = got[got.size() - 2].mid(10).toInt();
    QVERIFY2(read > 0 && read < 250000, qPrintable(got[got.size() - 2]));
    const int listed = qMin(read, TidyReport::MostListed);
    QCOMPARE(got.size(), 2 + listed + (read > listed ? 1 : 0) + 4);
    for (int i = 0; i < listed; ++i)
        QCOMPARE(got[2 + i], QString("line %1 column 4 - Warning: missing </b> before </p>").arg(i + 1));
    QVERIFY(!f.main->cmdStopCheck->isEnabled());
    QTRY_VERIFY(runFolders().isEmpty());
}

// Tidy ended in the middle of a character: the lines before it keep their
// UTF-8, and the half-written one is no row.
void TestTidyChecker::aReportEndedInsideACharacter()
{
    TidyFixture f;
    f.ownTidy("printf 'line 1 column 1 - Warning: <p> attribute \"title\" has invalid value \"\\303\\251t\\303\\251\"\\n"
              "line 2 column 1 - Warning: caf\\303' > \"$5\"\n"
              "exec sleep 60\n");
    f.documentWith(kPage);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    // Its report written, up to the middle of the character.
    QTRY_VERIFY(runFolders().size() == 1);
    const auto written = [path = runFolders().value(0) + "/ERROR.TXT"] {
        QFile report(path);
        return report.open(QIODevice::ReadOnly) ? report.readAll() : QByteArray();
    };
    QTRY_VERIFY(written().endsWith("caf\xc3"));
    QTest::mouseClick(f.main->cmdStopCheck, Qt::LeftButton);
    QCOMPARE(rows(f.main->List5),
             (QStringList{"Checking document...", "",
                          QString::fromUtf8("line 1 column 1 - Warning: <p> attribute \"title\" has invalid value \"\xc3\xa9t\xc3\xa9\""),
                          "", "The check stopped here: it was stopped. The messages above are those read so far.",
                          "Warnings: 1", "Errors: 0"}));
}

void TestTidyChecker::aRunningCheckEnds_data()
{
    QTest::addColumn<bool>("byStop");  // Stop clicked, else the document closed
    QTest::newRow("Stop clicked") << true;
    QTest::newRow("the document checked closed") << false;
}

// A check that takes long ends when the person stops it (what was read so
// far listed, with why it stopped) and when its document closes: tidy ends
// and its run folder goes.
void TestTidyChecker::aRunningCheckEnds()
{
    QFETCH(bool, byStop);
    TidyFixture f;
    f.ownTidy(kSlowTidy);
    frmDocument *doc = f.documentWith(kPage);
    frmDocument *other = f.documentWith(kOtherPage);
    activate(f.main.get(), doc);
    QVERIFY(!f.main->cmdStopCheck->isEnabled());
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    const qint64 pid = runningTidy(f.main.get());
    QVERIFY(pid > 0);
    QVERIFY(f.main->cmdStopCheck->isEnabled());
    QTest::qWait(300); // its first message written
    if (byStop) {
        QTest::mouseClick(f.main->cmdStopCheck, Qt::LeftButton);
        QCOMPARE(rows(f.main->List5),
                 (QStringList{"Checking document...", "", "line 1 column 1 - Warning: first", "",
                              "The check stopped here: it was stopped. The messages above are those read so far.",
                              "Warnings: 1", "Errors: 0"}));
    } else {
        QVERIFY(DocumentFixture::windowOf(doc)->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_COMPARE(f.main->ActiveForm(), other);
    }
    QVERIFY(!checking(f.main.get()));
    QVERIFY(gone(pid));
    QVERIFY(!f.main->cmdStopCheck->isEnabled());
    QTRY_VERIFY(runFolders().isEmpty());
    QVERIFY(f.prompts.asked().isEmpty());
}

// The program's end, however it comes (the closing window's tick ends the
// process without taking its windows apart), ends a check still running
// and takes its folder apart.
void TestTidyChecker::theProgramsEndEndsARunningCheck()
{
    TidyFixture f;
    f.ownTidy(kSlowTidy);
    f.documentWith(kPage);
    QTest::mouseClick(f.main->Command3, Qt::LeftButton);
    const qint64 pid = runningTidy(f.main.get());
    QVERIFY(pid > 0);
    QCOMPARE(runFolders().size(), 1);
    AtTheEnd::run();
    QVERIFY(gone(pid));
    // What was let go of is taken apart before the end list returns (the
    // process ends right after): nothing of the run's is left.
    QCOMPARE(namesOfThisRun(), QStringList());
}

TARNEL_TEST_MAIN(TestTidyChecker)
#include "tst_tidychecker.moc"
