// Window benchmark of the previews: saving a large page from the window, keys typed into it, the memory of many documents in split view, quitting the installed program with one document, with one page and with eleven pages tiled (each also after three source lines are copied, with a clipboard keeper of the bench's own running and with none) and with the large page (beside Kate, round by round, with what killing the tree outright takes where the quit is held to half of Kate's, each process counted as ended at its first thread's end and at its last thread's, the floor of the timing, and the file system of the program's short-lived files), and the memory of the whole process tree at launch. One figure per line.
#include "app/frmmain.h"
#include "common/figures.h"
#include "common/freshwindow.h"
#include "common/pagecopy.h"
#include "common/processtree.h"
#include "common/quitting.h"
#include "common/xscreen.h"
#include "app/startup.h"
#include "composition.h"
#include "document/codehighlight.h"
#include "document/firstscreenprobe.h"
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "document/statelabel.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/scratchfolder.h"
#include "platform/settingsstore.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QWebEngineView>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------
// Helpers


void print(const QString &name, double value, const char *unit, int decimals = 2)
{
    PrintFigure(name, value, unit, decimals);
}

// Runs the loop until it has been quiet (no turn of it took 20 ms or more)
// for quietMs; gives the time from start to the end of the last busy turn.
double untilQuiet(const QElapsedTimer &since, int quietMs = 700)
{
    double lastBusy = double(since.nsecsElapsed()) / 1e6;
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < quietMs) {
        QElapsedTimer turn;
        turn.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (turn.elapsed() >= 20) {
            lastBusy = double(since.nsecsElapsed()) / 1e6;
            quiet.restart();
        }
        QThread::msleep(1);
    }
    return lastBusy;
}

bool previewsLoaded(frmMain *main)
{
    for (frmDocument *doc : main->documents())
        if (doc->WebBrowser1->isVisible() && doc->WebBrowser1->loadCount() == 0)
            return false;
    return true;
}

// A copy of the page in the fresh user's site folder, opened in a window of
// its own: its text wholly in and its preview painted. No document where it
// cannot open (said on the output).
struct OpenedPage
{
    std::unique_ptr<frmMain> main;
    frmDocument *doc = nullptr;
};

OpenedPage openPage(const FreshUser &user, const QString &page)
{
    const QString copy = user.folder.path() + QStringLiteral("/site/") + QFileInfo(page).fileName();
    QDir().mkpath(QFileInfo(copy).absolutePath());
    CopyPage(page, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    OpenedPage opened{startWindow(), nullptr};
    frmMain *main = opened.main.get();
    opened.doc = main->OpenFileInNewDocument(copy);
    if (!opened.doc) {
        std::printf("cannot open %s\n", qPrintable(copy));
        return opened;
    }
    frmDocument *doc = opened.doc;
    waitFor([doc] { return !doc->rtfText->Loading(); }, 120000);
    waitFor([main] { return previewsLoaded(main); }, 60000);
    return opened;
}

// ---------------------------------------------------------------------------
// Save from the window

void benchSave(const QString &page)
{
    const QString name = QFileInfo(page).fileName();
    QList<double> inCall, untilIdle, plain;
    for (int round = 0; round < 3; ++round) {
        FreshUser user(QStringLiteral("Split"));
        {
            OpenedPage opened = openPage(user, page);
            std::unique_ptr<frmMain> &main = opened.main;
            frmDocument *doc = opened.doc;
            if (!doc)
                return;
            settle(500);
            // A change to save: a letter typed at the start of the page.
            QWidget *rich = doc->rtfText->richControl();
            rich->setFocus();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(rich, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(rich, &release);
            QElapsedTimer typed;
            typed.start();
            untilQuiet(typed);
            waitFor([&main] { return previewsLoaded(main.get()); }, 60000);
            settle(1000);
            if (!doc->isModified())
                std::printf("the typed key did not modify the page\n");

            // The editor's own save of the same text, nothing else, before
            // and after the window's: both pay for the disk alike.
            QElapsedTimer t;
            t.start();
            doc->rtfText->SaveFile(user.folder.path() + QStringLiteral("/plain-before.html"));
            plain << double(t.nsecsElapsed()) / 1e6;
            settle(300);

            t.restart();
            // File > Save's own handler, as its menu item and Ctrl+S run it.
            main->mnuFileSave_Click();
            inCall << double(t.nsecsElapsed()) / 1e6;
            untilIdle << untilQuiet(t);
            if (doc->isModified())
                std::printf("the page was not saved\n");

            settle(300);
            t.restart();
            doc->rtfText->SaveFile(user.folder.path() + QStringLiteral("/plain.html"));
            plain << double(t.nsecsElapsed()) / 1e6;

            doc->Modyfied->setText(QStringLiteral("0"));
            main->close();
            settle(100);
            fMainForm = nullptr;
        }
        settle(200);
    }
    print(name + " save from the window (split view) median of 3", Median(inCall), "ms", 0);
    print(name + " save from the window until the window is idle median of 3", Median(untilIdle), "ms", 0);
    print(name + " SaveFile alone (before and after the window's) median of 6", Median(plain), "ms", 0);
}

// ---------------------------------------------------------------------------
// Keys typed into a large page in the window

double processRssMb() { return ProcessRssMb(QCoreApplication::applicationPid()); }

// Keys as a person types them into the middle of a large page, in the view
// mode given: letters, blanks, a tag closed with ">" (the end tag offered),
// Escape and Enter, so completion, the end tag and the preview all follow.
// Each key is timed from its press to the window quiet again, and the
// program's own memory is read after the keys and after a rest.
void benchKeys(const QString &page, const QString &mode)
{
    const QString name = QFileInfo(page).fileName();
    FreshUser user(mode);
    OpenedPage window = openPage(user, page);
    std::unique_ptr<frmMain> &main = window.main;
    frmDocument *doc = window.doc;
    if (!doc)
        return;
    settle(1000);
    const double opened = processRssMb();
    CodeHighlight *ed = doc->rtfText;
    ed->setSelStart(ed->LineStartPos(ed->LineCount() / 2));
    QWidget *rich = ed->richControl();
    rich->setFocus();
    struct Key
    {
        Qt::Key key;
        QString text;
    };
    QList<Key> keys;
    for (const QChar c : QStringLiteral("<i>"))
        keys << Key{Qt::Key(c.toUpper().unicode()), QString(c)};
    keys << Key{Qt::Key_Escape, QString()};
    for (const QChar c : QStringLiteral("tarnel types here"))
        keys << Key{c == u' ' ? Qt::Key_Space : Qt::Key(c.toUpper().unicode()), QString(c)};
    keys << Key{Qt::Key_Return, QStringLiteral("\r")};
    keys << Key{Qt::Key_Backspace, QString()};
    QList<double> handled, quiet;
    for (int round = 0; round < 2; ++round)
        for (const Key &k : keys) {
            QElapsedTimer t;
            t.start();
            QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
            QCoreApplication::sendEvent(rich, &press);
            QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text);
            QCoreApplication::sendEvent(rich, &release);
            handled << double(t.nsecsElapsed()) / 1e6;
            quiet << untilQuiet(t, 300);
        }
    const double typed = processRssMb();
    settle(3000);
    const double rested = processRssMb();
    auto worst = [](QList<double> v) { return v.isEmpty() ? 0.0 : *std::max_element(v.begin(), v.end()); };
    const QString what = name + QStringLiteral(" in ") + mode + QStringLiteral(" view: ");
    print(what + QStringLiteral("a key, press handled, median of %1").arg(handled.size()), Median(handled), "ms", 1);
    print(what + QStringLiteral("a key, press handled, worst"), worst(handled), "ms", 1);
    print(what + QStringLiteral("a key until the window is quiet, median of %1").arg(quiet.size()), Median(quiet), "ms", 1);
    print(what + QStringLiteral("a key until the window is quiet, worst"), worst(quiet), "ms", 1);
    print(what + QStringLiteral("program memory once opened"), opened, "MB", 0);
    print(what + QStringLiteral("program memory after the keys"), typed, "MB", 0);
    print(what + QStringLiteral("program memory after a rest"), rested, "MB", 0);
    doc->Modyfied->setText(QStringLiteral("0"));
    main->close();
    settle(100);
    fMainForm = nullptr;
}

// ---------------------------------------------------------------------------
// Many documents in split view

void benchManyDocuments()
{
    FreshUser user(QStringLiteral("Split"));
    auto main = startWindow();
    auto settled = [&main] {
        waitFor([&main] { return previewsLoaded(main.get()); }, 60000);
        // Long enough for previews no longer seen to give their views back.
        settle(3000);
        return ProcessTreeMemory(QCoreApplication::applicationPid());
    };
    const TreeMemory one = settled();
    for (int i = 0; i < 10; ++i) {
        main->LoadNewDoc();
        waitFor([&main] { return previewsLoaded(main.get()); }, 60000);
    }
    const TreeMemory eleven = settled();
    int views = 0;
    for (frmDocument *doc : main->documents())
        views += doc->WebBrowser1->findChild<QWebEngineView *>() != nullptr;
    print("1 empty document in split view: memory of the process tree", one.carriedMb(), "MB", 0);
    print("11 empty documents in split view: memory of the process tree", eleven.carriedMb(), "MB", 0);
    print("11 empty documents / 1, memory of the process tree", eleven.carriedMb() / one.carriedMb(), "x");
    print("1 empty document in split view: private memory of the process tree", one.privateMb, "MB", 0);
    print("11 empty documents in split view: private memory of the process tree", eleven.privateMb, "MB", 0);
    print("1 empty document in split view: resident memory summed over the tree", one.rssMb, "MB", 0);
    print("11 empty documents in split view: resident memory summed over the tree", eleven.rssMb, "MB", 0);
    print("11 empty documents / 1, resident memory summed over the tree", eleven.rssMb / one.rssMb, "x");
    print("11 empty documents in split view: processes in the tree", eleven.processes, "", 0);
    print("11 empty documents in split view: web views alive", views, "", 0);
    // Side by side every preview is seen, and each holds its web view and its
    // renderer process: what previews cost at most.
    main->ArrangeDocuments(2);
    const TreeMemory tiled = settled();
    int tiledViews = 0;
    for (frmDocument *doc : main->documents())
        tiledViews += doc->WebBrowser1->findChild<QWebEngineView *>() != nullptr;
    print("11 empty documents tiled in split view: memory of the process tree", tiled.carriedMb(), "MB", 0);
    print("11 empty documents tiled in split view: private memory of the process tree", tiled.privateMb, "MB", 0);
    print("11 empty documents tiled in split view: resident memory summed over the tree", tiled.rssMb, "MB", 0);
    print("11 empty documents tiled in split view: processes in the tree", tiled.processes, "", 0);
    print("11 empty documents tiled in split view: web views alive", tiledViews, "", 0);
    for (frmDocument *doc : main->documents())
        doc->Modyfied->setText(QStringLiteral("0"));
    main->close();
    settle(100);
    fMainForm = nullptr;
}

// ---------------------------------------------------------------------------
// Quitting: the installed program (bin/tarnel beside the bench), started as a
// person starts it on the pages given, in a home of its own at its second
// start, and quit as a person quits it: its window at 0,0 at 1300x900, the
// pages tiled side by side (Window > Tile Vertical), the process tree at
// rest, a click into the text (and, where the case says so, three lines of
// it copied, a clipboard keeper running or none), Ctrl+Q through XTest;
// timed until the process has ended, and until every process of its tree
// has. Kate, the yardstick,
// on the same pages in the same way, each round of one beside a round of the
// other; and a bare X program that ends at a key, the floor.

const QRect kQuitWindow(0, 0, 1300, 900);

// Waits until the tree of the process has been at rest (under 10 % of one
// processor) for a second, at most limitMs; whether it came to rest.
bool treeAtRest(qint64 pid, int limitMs)
{
    QElapsedTimer wait;
    wait.start();
    double before = ProcessTreeCpuMs(pid);
    int quiet = 0;
    while (wait.elapsed() < limitMs && quiet < 4) {
        QThread::msleep(250);
        const double now = ProcessTreeCpuMs(pid);
        quiet = now - before < 25 ? quiet + 1 : 0;
        before = now;
    }
    return quiet >= 4;
}

struct Quitter
{
    QString label;
    QString program;
    QStringList arguments; // before the pages
    QString windowName;
    bool tarnel = false;
};

// What comes before the quit: nothing, or three lines of the first page's
// source copied (Ctrl+Home, Shift+Down three times, Ctrl+C), so the editor
// holds the clipboard as it quits and hands it to the desktop on its way out.
enum class Before { Nothing, Copy };

// One start and quit of the editor on the pages (none: its empty document);
// -1 where it did not come up or end. Outright, its tree is killed where a
// person would have pressed Ctrl+Q.
QuitTimes quitOnce(const XScreen &x, const Quitter &e, const QStringList &pages, Before before,
                   bool outright = false)
{
    QTemporaryDir home;
    if (e.tarnel) {
        // Written before the program starts, as a person's earlier choices.
        SettingsStore::setFolder(home.path() + QStringLiteral("/config/tarnel"));
        SaveSetting("Options", "Show Tips at Startup", "0");
        SaveSetting("Settings", "Bigfile", "False");
        SaveSetting("Settings", "Mode", "Split");
        SettingsStore::sync();
        SettingsStore::setFolder(QString());
    }
    QProcessEnvironment env = FreshHomeEnvironment(home.path());
    env.remove(QStringLiteral("TARNEL_HOME"));
    env.remove(QStringLiteral("TARNEL_FIRST_SCREEN"));
    // A second start, as a person's quit is: the first one in the same home
    // stored the window's place.
    QuitAFirstStart(x, e.program, e.arguments, env, e.windowName);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // The pages where they stand, with the style sheets and pictures beside
    // them that their previews read; nothing here changes them.
    p.start(e.program, e.arguments + pages);
    if (!p.waitForStarted())
        return {};
    const qint64 pid = p.processId();
    auto fail = [&p, &e](const char *why) {
        std::printf("%s: %s\n", qPrintable(e.label), why);
        p.kill();
        p.waitForFinished();
        return QuitTimes{};
    };
    QElapsedTimer wait;
    wait.start();
    unsigned long window = 0;
    while (!(window = x.mainWindow(pid, e.windowName)) && wait.elapsed() < 60000)
        QThread::msleep(100);
    if (!window)
        return fail("has no window");
    treeAtRest(pid, 120000);
    x.place(window, kQuitWindow);
    if (e.tarnel && pages.size() > 1) {
        // Window > Tile Vertical, by its keys (Kate shows its pages as tabs).
        x.key(QStringLiteral("alt+w"));
        QThread::msleep(500);
        x.key(QStringLiteral("v"));
    }
    if (!treeAtRest(pid, 180000))
        std::printf("%s: its tree did not come to rest within 180 s\n", qPrintable(e.label));
    // Into the text of the first page (Tarnel's source pane, below its
    // preview): the keys go where a person's would.
    x.click(QPoint(kQuitWindow.x() + 60, kQuitWindow.y() + 600));
    treeAtRest(pid, 30000);
    if (before == Before::Copy) {
        const unsigned long owner = x.clipboardOwner();
        x.key(QStringLiteral("ctrl+Home"));
        for (int line = 0; line < 3; ++line)
            x.key(QStringLiteral("shift+Down"));
        x.key(QStringLiteral("ctrl+c"));
        if (!ClipboardTaken(x, owner, 5000))
            return fail("took no clipboard at Ctrl+C");
        treeAtRest(pid, 30000);
    }
    const QuitTimes times = outright ? KillTreeOutright(p) : QuitByKeyWhereItIs(x, p, e.windowName);
    if (p.state() != QProcess::NotRunning)
        return fail("did not end within 60 s of Ctrl+Q");
    return times;
}

void benchQuit(const QStringList &bigPages, QString program, const QString &onlyCase)
{
    const XScreen x;
    if (!x.ok()) {
        std::printf("quit: skipped, needs an X display\n");
        return;
    }
    if (program.isEmpty())
        program = QCoreApplication::applicationDirPath() + QStringLiteral("/tarnel");
    if (!QFileInfo(program).isExecutable()) {
        std::printf("quit: skipped, %s is not built\n", qPrintable(program));
        return;
    }
    // Where the program puts its small short-lived names (those its previews
    // read among them), which it lets go of as it quits: the same choice as
    // the program's, made here in the environment it is started in.
    std::printf("short-lived files of the program: %s\n",
                qPrintable(MountOf(ScratchFolder::Place(ScratchFolder::Holds::SmallNames))));
    const QList<double> floor = MeasureQuitFloor(x, 5);
    print(QStringLiteral("floor: a key to the end of a bare X program, median of %1").arg(floor.size()), Median(floor),
          "ms", 1);
    const QString kate = QStandardPaths::findExecutable(QStringLiteral("kate"));
    const Quitter tarnel{QStringLiteral("Tarnel"), program, {}, QStringLiteral("Tarnel"), true};
    const Quitter yardstick{QStringLiteral("Kate"), kate, {QStringLiteral("-n")}, QStringLiteral("Kate"), false};
    struct Case
    {
        QString what;
        QStringList pages;
        double atMost; // against Kate, to the end of every process, in each round
        Before before = Before::Nothing;
        bool keeper = false; // a clipboard keeper runs on the display
    };
    QList<Case> cases{{QStringLiteral("quit with 1 empty document in split view"), {}, 0}};
    const QStringList tutorial = TutorialPages(1), library = LibraryPages(11);
    if (tutorial.isEmpty() || library.isEmpty()) {
        std::printf("quit with python3-doc's pages: skipped, needs python3-doc\n");
    } else {
        const QString one = QStringLiteral("quit with 1 page of python3-doc's tutorial in split view");
        const QString eleven = QStringLiteral("quit with 11 pages of python3-doc's library tiled in split view");
        // After a copy both editors hand the clipboard to the desktop's
        // keeper as they end, where one runs (as on most desktops): the same
        // work on both sides, held to Kate's own time. Without one there is
        // nothing to hand it to.
        const QString kept = QStringLiteral(", three source lines copied, a clipboard keeper running");
        const QString none = QStringLiteral(", three source lines copied, no clipboard keeper");
        cases << Case{one, tutorial, 1.0} << Case{one + kept, tutorial, 1.0, Before::Copy, true}
              << Case{one + none, tutorial, 1.0, Before::Copy} << Case{eleven, library, 0.5}
              << Case{eleven + kept, library, 1.0, Before::Copy, true}
              << Case{eleven + none, library, 1.0, Before::Copy};
    }
    for (const QString &page : bigPages)
        cases << Case{QStringLiteral("quit with %1 in split view").arg(QFileInfo(page).fileName()), {page}, 0.5};
    const int rounds = 5;
    // "120 (95)": to the end of every thread of every process of the tree,
    // and of every process's first thread; "-" where it did not end.
    const auto bothCounts = [](const QuitTimes &t) {
        if (t.treeMs < 0)
            return QStringLiteral("-");
        return QStringLiteral("%1 (%2)").arg(t.treeMs, 0, 'f', 0).arg(t.treeFirstMs, 0, 'f', 0);
    };
    for (const Case &c : cases) {
        if (!c.what.contains(onlyCase))
            continue;
        const bool beside = !c.pages.isEmpty() && !kate.isEmpty();
        // Where the quit is held to half of Kate's, the program's tree is
        // also killed outright in each round, at the moment the key would
        // come: what the system takes to take the tree down.
        const bool floorToo = beside && c.atMost <= 0.5;
        struct Round
        {
            QuitTimes quit, kate, killed;
        };
        QList<Round> each;
        QList<double> program, tree, kates, kateTrees, ratios, killedRatios;
        ClipboardKeeperProcess keeper;
        if (c.keeper && !keeper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/clipboard_keeper"))) {
            std::printf("%s: skipped, the clipboard keeper did not start\n", qPrintable(c.what));
            continue;
        }
        // The text reached the keeper: it says so once it has taken it.
        const auto handed = [&keeper, &c](const Quitter &e) {
            if (c.keeper && !keeper.handedText(5000))
                std::printf("%s: the clipboard keeper was handed no text\n", qPrintable(e.label));
        };
        for (int i = 0; i < rounds; ++i) {
            Round r;
            r.quit = quitOnce(x, tarnel, c.pages, c.before);
            handed(tarnel);
            if (r.quit.programMs >= 0)
                program << r.quit.programMs;
            if (r.quit.treeMs >= 0)
                tree << r.quit.treeMs;
            if (beside) {
                r.kate = quitOnce(x, yardstick, c.pages, c.before);
                handed(yardstick);
                if (r.kate.programMs >= 0)
                    kates << r.kate.programMs;
                if (r.kate.treeMs >= 0)
                    kateTrees << r.kate.treeMs;
                if (r.quit.treeMs >= 0 && r.kate.treeMs > 0)
                    ratios << r.quit.treeMs / r.kate.treeMs;
            }
            if (floorToo)
                r.killed = quitOnce(x, tarnel, c.pages, c.before, true);
            // The kill is a floor only where it came out below the quit it
            // stands beside: what it says of Kate's time is taken from those
            // rounds alone.
            if (r.killed.treeMs >= 0 && r.killed.treeMs < r.quit.treeMs && r.kate.treeMs > 0)
                killedRatios << r.killed.treeMs / r.kate.treeMs;
            each << r;
        }
        std::printf("%s, Ctrl+Q to the program's end: %s ms\n", qPrintable(c.what), qPrintable(EachMs(program)));
        std::printf("%s, Ctrl+Q to the end of every process of the tree: %s ms\n", qPrintable(c.what),
                    qPrintable(EachMs(tree)));
        print(c.what + QStringLiteral(", Ctrl+Q to the program's end, median of %1").arg(program.size()), Median(program),
              "ms", 0);
        print(c.what + QStringLiteral(", Ctrl+Q to the end of every process of the tree, median of %1").arg(tree.size()),
              Median(tree), "ms", 0);
        if (!beside || ratios.isEmpty())
            continue;
        std::printf("Kate with the same %d pages%s, Ctrl+Q to its end: %s ms; to the end of its tree: %s ms\n",
                    int(c.pages.size()),
                    c.before != Before::Copy ? ""
                    : c.keeper               ? ", the same lines copied, the same keeper running"
                                             : ", the same lines copied",
                    qPrintable(EachMs(kates)), qPrintable(EachMs(kateTrees)));
        print(QStringLiteral("Kate with the same %1 pages, Ctrl+Q to the end of every process of its tree, median of %2")
                  .arg(c.pages.size())
                  .arg(kateTrees.size()),
              Median(kateTrees), "ms", 0);
        std::printf("%s, to the end of every process of the tree, min/median/max: %s ms, Kate's %s ms; "
                    "median / Kate's median: %.2f x\n",
                    qPrintable(c.what), qPrintable(MinMedianMax(tree)), qPrintable(MinMedianMax(kateTrees)),
                    RatioOver(Median(tree), Median(kateTrees)));
        const double worst = *std::max_element(ratios.cbegin(), ratios.cend());
        std::printf("%s / Kate, to the end of every process of the tree, round by round: %s\n", qPrintable(c.what),
                    qPrintable(EachRatio(ratios)));
        if (floorToo) {
            // Each process counted ended once every thread of it has, and
            // (in brackets) once its first thread has.
            for (int i = 0; i < each.size(); ++i)
                std::printf("%s, round %d, ms to the end of every process of the tree (of every first thread): Ctrl+Q "
                            "%s, killed outright at the key's moment %s, Kate's Ctrl+Q %s\n",
                            qPrintable(c.what), i + 1, qPrintable(bothCounts(each[i].quit)),
                            qPrintable(bothCounts(each[i].killed)), qPrintable(bothCounts(each[i].kate)));
            std::printf("%s, killed outright / Kate, in the %d of %d rounds where the kill came out below the quit: "
                        "%s\n",
                        qPrintable(c.what), int(killedRatios.size()), int(each.size()),
                        qPrintable(EachRatio(killedRatios)));
        }
        print(c.what + QStringLiteral(" / Kate, quit to the end of every process of the tree, worst of %1 rounds (at most %2)")
                           .arg(ratios.size())
                           .arg(c.atMost),
              worst, "x", 2);
    }
    if (kate.isEmpty())
        std::printf("Kate is not installed: the quit is measured alone\n");
}

// ---------------------------------------------------------------------------
// Launch: the program started on the page as a fresh user; the memory of its
// whole process tree once the page shows (and, in split view, its preview).

TreeMemory launchMemory(const QString &program, const QString &page, const QString &mode, double *ms)
{
    QTemporaryDir home;
    const QString config = home.path() + QStringLiteral("/config/tarnel");
    // Written before the program starts, as a person's earlier choices.
    SettingsStore::setFolder(config);
    SaveSetting("Options", "Show Tips at Startup", "0");
    SaveSetting("Settings", "Bigfile", "False");
    SaveSetting("Settings", "Mode", mode);
    SettingsStore::setFolder(QString());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.remove(QStringLiteral("TARNEL_HOME"));
    env.remove(QStringLiteral("TARNEL_FIRST_SCREEN"));
    // A copy of the page in a folder of its own: whatever a run leaves beside
    // the page never meets the next run.
    const QString copy = home.path() + QStringLiteral("/site/") + QFileInfo(page).fileName();
    QDir().mkpath(QFileInfo(copy).absolutePath());
    CopyPage(page, copy);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, {copy});
    p.waitForStarted();
    // Settled: a split view has its renderer, and the tree's memory has not
    // moved by more than 1 % for 2 s.
    TreeMemory last, now;
    QElapsedTimer stable;
    stable.start();
    while (t.elapsed() < 90000 && p.state() == QProcess::Running) {
        QThread::msleep(250);
        now = ProcessTreeMemory(p.processId());
        const bool moved = qAbs(now.carriedMb() - last.carriedMb()) > 0.01 * qMax(1.0, last.carriedMb());
        const bool ready = mode != QLatin1String("Split") || now.processes >= 3;
        if (moved || !ready)
            stable.restart();
        last = now;
        if (stable.elapsed() >= 2000)
            break;
    }
    *ms = double(t.elapsed() - 2000);
    ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished(5000);
    return now;
}

void benchLaunchTree(const QString &page)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tarnel");
    const QString name = QFileInfo(page).fileName();
    for (const QString &mode : {QStringLiteral("HTML"), QStringLiteral("Split")}) {
        QList<double> carried, pss, rss, peak, ms;
        int processes = 0;
        for (int i = 0; i < 3; ++i) {
            double took = 0;
            const TreeMemory m = launchMemory(program, page, mode, &took);
            carried << m.carriedMb();
            pss << m.pssMb;
            rss << m.rssMb;
            peak << m.peakMb;
            ms << took;
            processes = m.processes;
        }
        const QString view = mode == QLatin1String("Split") ? QStringLiteral("split view, preview painted")
                                                            : QStringLiteral("source view");
        print(name + " launch memory of the process tree, " + view + " median of 3", Median(carried), "MB", 0);
        print(name + " launch memory of the process tree, " + view + " (PSS) median of 3", Median(pss), "MB", 0);
        print(name + " launch memory of the process tree, " + view + " (resident summed) median of 3", Median(rss),
              "MB", 0);
        print(name + " launch peak memory of the process tree, " + view + " (sum of peaks) median of 3",
              Median(peak), "MB", 0);
        print(name + " launch until settled, " + view + " median of 3", Median(ms), "ms", 0);
        print(name + " launch processes in the tree, " + view, processes, "", 0);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (IsBareQuitChild(argc, argv))
        return BareQuitMain();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ComposeProgram();
    AnsweringPrompts prompts;
    Prompts::install(&prompts);
    const QStringList args = app.arguments().mid(1);

    // "--only NAME" runs one part: launch, documents, quit, save or keys;
    // "--program PATH" quits that build of the program instead of the one
    // beside the bench; "--quit-case TEXT" only the quits whose description
    // holds TEXT.
    QStringList pages = args;
    QString only, program, quitCase;
    for (bool more = true; more;) {
        more = false;
        if (pages.value(0) == QLatin1String("--only")) {
            only = pages.value(1);
            pages = pages.mid(2);
            more = true;
        } else if (pages.value(0) == QLatin1String("--program")) {
            program = pages.value(1);
            pages = pages.mid(2);
            more = true;
        } else if (pages.value(0) == QLatin1String("--quit-case")) {
            quitCase = pages.value(1);
            pages = pages.mid(2);
            more = true;
        }
    }
    auto runs = [&only](const char *part) { return only.isEmpty() || only == QLatin1String(part); };
    if (pages.isEmpty())
        for (const QString &f : {QStringLiteral("/usr/share/doc/nodejs/api/all.html")})
            if (QFileInfo::exists(f))
                pages << f;
    std::printf("== previews (%s)\n", qPrintable(QGuiApplication::platformName()));
    if (runs("launch"))
        for (const QString &page : pages)
            benchLaunchTree(page);
    if (runs("documents"))
        benchManyDocuments();
    if (runs("quit"))
        benchQuit(pages, program, quitCase);
    if (runs("save"))
        for (const QString &page : pages)
            benchSave(page);
    if (runs("keys"))
        for (const QString &page : pages)
            for (const QString &mode : {QStringLiteral("HTML"), QStringLiteral("Split")})
                benchKeys(page, mode);
    Prompts::install(nullptr);
    return 0;
}
