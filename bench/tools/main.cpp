// Bench of the page tools, each beside what the same work costs without the program: the Error Checker's check of a large page beside tidy run alone, and the folder-wide replace over a whole documentation tree beside grep and sed. One figure per line.
#include "app/frmmain.h"
#include "app/startup.h"
#include "commands/globalsearchwindow.h"
#include "common/figures.h"
#include "common/freshwindow.h"
#include "common/pagecopy.h"
#include "composition.h"
#include "document/codehighlight.h"
#include "document/firstscreenprobe.h"
#include "document/frmdocument.h"
#include "document/previewbrowser.h"
#include "platform/atomicfile.h"
#include "platform/prompts.h"
#include "tools/tidychecker.h"
#include "tools/tidyrunner.h"
#include "tools/tidyscriptrun.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

double msSince(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// "name: median ms (min .. max, n runs)" and the median alone.
double printRuns(const QString &name, const QList<double> &runs)
{
    const double median = Median(runs);
    std::printf("%s: %.0f ms (min %.0f, max %.0f, %lld runs)\n", qPrintable(name), median,
                *std::min_element(runs.begin(), runs.end()), *std::max_element(runs.begin(), runs.end()),
                qlonglong(runs.size()));
    std::fflush(stdout);
    return median;
}

// Answers every question at once and notes when each message came.
class TimedPrompts : public AnsweringPrompts
{
public:
    QElapsedTimer clock;
    QStringList messages;
    double lastMessageMs = -1;

    MsgResult message(const QString &text, MsgButtons, MsgIcon, const QString &, MsgDefault) override
    {
        lastMessageMs = clock.isValid() ? msSince(clock) : -1;
        messages << text;
        return MsgResult::Ok;
    }
};

TimedPrompts *prompts = nullptr;

// Runs program with arguments and waits for its end; the time from start to exit in ms, -1 when it did not run.
double spawnTimed(const QString &program, const QStringList &arguments)
{
    QList<QByteArray> words{QFile::encodeName(program)};
    for (const QString &a : arguments)
        words << QFile::encodeName(a);
    std::vector<char *> argv;
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    // Tidy handed -e and -f writes nothing on its output: the null device,
    // open for reading, stands for all three.
    QFile null(QProcess::nullDevice());
    if (!null.open(QIODevice::ReadOnly))
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_adddup2(&actions, null.handle(), fd);
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return msSince(t);
}

// ---------------------------------------------------------------------------
// The Error Checker

// From the click on "Check!" to the list holding tidy's messages and totals,
// and to the first paint of the list after that.
struct CheckTimes
{
    double filled = -1;
    double painted = -1;
};

class PaintWatch : public QObject
{
public:
    std::function<void()> painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && painted)
            painted();
        return false;
    }
};

CheckTimes timeCheck(frmMain *main)
{
    CheckTimes times;
    QListWidget *list = main->List5;
    QElapsedTimer t;
    bool filled = false;
    const QMetaObject::Connection rows = QObject::connect(list->model(), &QAbstractItemModel::rowsInserted, [&] {
        if (!filled && list->count() > 0 && list->item(list->count() - 1)->text().startsWith("Errors: ")) {
            filled = true;
            times.filled = msSince(t);
        }
    });
    PaintWatch watch;
    watch.painted = [&] {
        if (filled && times.painted < 0)
            times.painted = msSince(t);
    };
    list->viewport()->installEventFilter(&watch);
    t.start();
    main->Command3->click();
    // Waits for the program's own events: no polling of ours stands between.
    const bool visible = list->isVisible();
    while ((visible ? times.painted < 0 : !filled) && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    list->viewport()->removeEventFilter(&watch);
    QObject::disconnect(rows);
    return times;
}

void benchChecker(const QString &page, int rounds)
{
    std::printf("== Error Checker on %s\n", qPrintable(page));
    const QString tidy = TidyRunner::program();
    if (tidy.isEmpty()) {
        std::printf("skipped: no tidy\n");
        return;
    }
    FreshUser user(QStringLiteral("Split"));
    const QString copy = user.folder.path() + QStringLiteral("/site/") + QFileInfo(page).fileName();
    QDir().mkpath(QFileInfo(copy).absolutePath());
    CopyPage(page, copy);
    std::unique_ptr<frmMain> main = startWindow();
    frmDocument *doc = main->OpenFileInNewDocument(copy);
    if (!doc) {
        std::printf("cannot open %s\n", qPrintable(copy));
        return;
    }
    waitFor([doc] { return !doc->rtfText->Loading(); }, 120000);
    waitFor([doc] { return !doc->WebBrowser1->isVisible() || doc->WebBrowser1->loadCount() > 0; }, 60000);
    main->menuItem(QStringLiteral("mnuToolBoxErrorChecker"))->trigger();
    settle(2000);

    // The floor reads the very bytes the check hands tidy, with the same options.
    const QString floorFile = user.folder.path() + QStringLiteral("/floor/chkdoc.txt");
    QDir().mkpath(QFileInfo(floorFile).absolutePath());
    AtomicFile::writeWhole(floorFile, Expected::ownFolder(),
                           (PageAsItStands(doc) + QStringLiteral("\r\n")).toUtf8());
    const QStringList floorArgs = TidyCheckArguments(user.folder.path() + QStringLiteral("/floor/ERROR.TXT"), floorFile);
    std::printf("floor: %s %s\n", qPrintable(tidy), qPrintable(floorArgs.join(u' ')));

    QList<double> floor, filled, painted;
    timeCheck(main.get());  // a first check warms what is read once
    settle(500);
    for (int i = 0; i < rounds; ++i) {
        floor << spawnTimed(tidy, floorArgs);
        settle(300);
        const CheckTimes times = timeCheck(main.get());
        filled << times.filled;
        if (times.painted >= 0)
            painted << times.painted;
        settle(300);
    }
    std::printf("rows listed: %d\n", main->List5->count());
    const double f = printRuns(QStringLiteral("tidy alone, start to exit (floor)"), floor);
    const double p = printRuns(QStringLiteral("Error Checker, Check! to the list filled"), filled);
    if (!painted.isEmpty()) {
        const double q = printRuns(QStringLiteral("Error Checker, Check! to the list painted"), painted);
        std::printf("Error Checker beside its floor: %.2fx (painted %.2fx)\n", p / f, q / f);
    } else {
        std::printf("Error Checker beside its floor: %.2fx\n", p / f);
    }
    std::fflush(stdout);
    main->close();
    main.reset();
    fMainForm = nullptr;
}

// ---------------------------------------------------------------------------
// The folder-wide replace

const QString kSearch = QStringLiteral("python");
const QString kReplacement = QStringLiteral("Snake");

// A copy of a tree: its files written as the program writes, its folders, and
// its links leading where the original's lead (out of the tree, for the
// documentation's script libraries).
bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = to + path.mid(from.size());
        if (info.isSymLink()) {
            // A link holds no contents of its own, and leads on out of the
            // tree as the original does.
            if (!AtomicFile::makeLink(info.symLinkTarget(), target))
                return false;
        } else if (info.isDir()) {
            QDir().mkpath(target);
        } else if (!CopyPage(path, target)) {
            return false;
        }
    }
    return true;
}

// The tree's folders, itself first, each once (links to folders left out).
QStringList foldersOf(const QString &root)
{
    QStringList folders{root};
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        folders << it.next();
    std::sort(folders.begin() + 1, folders.end());
    return folders;
}

// Runs a program in a folder and waits for its end; its output, or empty
// with *ok false when it could not run.
QByteArray run(const QString &folder, const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, arguments);
    *ok = p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit;
    return p.readAllStandardOutput();
}

// grep -rli over the tree, then sed -i on the files it named (and, with
// flush, sync on each of them, which puts each on disk as the program's
// writer does). The time of it all in ms; *files gets the count.
double grepAndSed(const QString &tree, bool flush, int *files)
{
    QElapsedTimer t;
    t.start();
    bool ok = false;
    const QByteArray listed = run(tree, QStringLiteral("grep"), {"-rliZ", "--", kSearch, "."}, &ok);
    QStringList names;
    for (const QByteArray &name : listed.split('\0'))
        if (!name.isEmpty())
            names << QFile::decodeName(name);
    *files = int(names.size());
    if (!names.isEmpty()) {
        run(tree, QStringLiteral("sed"), QStringList{"-i", "s/" + kSearch + "/" + kReplacement + "/gI", "--"} + names,
            &ok);
        if (flush)
            run(tree, QStringLiteral("sync"), QStringList{"--"} + names, &ok);
    }
    return msSince(t);
}

// Acts on the modal window of type T that trigger opens, while it is up. A
// command may open its window once trigger has returned: it is waited for
// (a minute at most), so the act is never skipped unseen.
template <class T>
void whileModal(const std::function<void()> &trigger, const std::function<void(T *)> &act)
{
    bool acted = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w)
            return;
        poll.stop();
        act(w);
        acted = true;
        w->close();
    });
    poll.start(20);
    trigger();
    QElapsedTimer waited;
    waited.start();
    while (!acted && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (!acted)
        std::printf("the window %s never opened\n", T::staticMetaObject.className());
}

// The program's replace over every folder of the tree, one run a folder,
// through the window the Edit menu opens; each run timed from the click on
// "&Replace" to its closing message. The sum in ms; *files gets the count of
// files the messages name.
double programReplace(frmMain *main, const QString &tree, int *files)
{
    double total = 0;
    *files = 0;
    whileModal<frmGlobalSearch>([main] { main->menuItem(QStringLiteral("mnuEditSearchandReplace"))->trigger(); },
                                [&](frmGlobalSearch *w) {
                                    w->txtContaining->setPlainText(kSearch);
                                    w->txtREplace->setPlainText(kReplacement);
                                    w->Combo1->setCurrentText(QStringLiteral("*.*"));
                                    for (const QString &folder : foldersOf(tree)) {
                                        w->txtFolder->setText(folder);
                                        settle(60);
                                        prompts->messages.clear();
                                        prompts->clock.start();
                                        w->cmdStart->click();
                                        const QString said = prompts->messages.value(prompts->messages.size() - 1);
                                        const qsizetype at = said.indexOf(QLatin1String(" replaced in "));
                                        if (at < 0)
                                            std::printf("no closing message in %s: %s\n", qPrintable(folder),
                                                        qPrintable(said));
                                        else
                                            *files += said.mid(at + 13).section(u' ', 0, 0).toInt();
                                        total += prompts->lastMessageMs;
                                        prompts->clock.invalidate();
                                    }
                                });
    return total;
}

// Files (and links) that differ between two trees, by relative name.
QStringList differences(const QString &a, const QString &b)
{
    QStringList names;
    for (const QString &root : {a, b}) {
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            names << it.next().mid(root.size());
    }
    names.removeDuplicates();
    QStringList differ;
    for (const QString &name : names) {
        const QFileInfo x(a + name), y(b + name);
        if (x.isSymLink() || y.isSymLink()) {
            if (x.symLinkTarget() != y.symLinkTarget())
                differ << name;
            continue;
        }
        if (x.isDir() || y.isDir()) {
            if (x.isDir() != y.isDir())
                differ << name;
            continue;
        }
        QFile fx(x.filePath()), fy(y.filePath());
        if (!fx.open(QIODevice::ReadOnly) || !fy.open(QIODevice::ReadOnly) || fx.readAll() != fy.readAll())
            differ << name;
    }
    return differ;
}

void benchReplace(const QString &treeGiven, int rounds)
{
    const QString tree = QFileInfo(treeGiven).canonicalFilePath();
    std::printf("== Folder-wide replace of \"%s\" by \"%s\" in every file of %s, folder by folder\n",
                qPrintable(kSearch), qPrintable(kReplacement), qPrintable(treeGiven));
    if (tree.isEmpty()) {
        std::printf("skipped: no such tree\n");
        return;
    }
    FreshUser user(QStringLiteral("Split"));
    std::unique_ptr<frmMain> main = startWindow();
    settle(2000);

    QList<double> program, floor, floorSynced;
    int programFiles = 0, floorFiles = 0;
    QStringList differ;
    for (int i = 0; i < rounds; ++i) {
        QTemporaryDir work;
        const QString ours = work.path() + QStringLiteral("/program");
        const QString theirs = work.path() + QStringLiteral("/floor");
        const QString synced = work.path() + QStringLiteral("/floor-synced");
        if (!copyTree(tree, ours) || !copyTree(tree, theirs) || !copyTree(tree, synced)) {
            std::printf("the tree could not be copied to %s\n", qPrintable(work.path()));
            return;
        }
        // What the copies wrote is on disk before any clock starts.
        ::sync();
        settle(500);
        floor << grepAndSed(theirs, false, &floorFiles);
        floorSynced << grepAndSed(synced, true, &floorFiles);
        settle(300);
        // Said on the error output, for a profiler to join the run here.
        std::fprintf(stderr, "program's replace starts, process %lld\n", qlonglong(QCoreApplication::applicationPid()));
        settle(1000);
        program << programReplace(main.get(), ours, &programFiles);
        std::fprintf(stderr, "program's replace ends\n");
        differ = differences(ours, theirs);
    }
    std::printf("files replaced in: program %d, grep %d; trees byte-identical: %s\n", programFiles, floorFiles,
                differ.isEmpty() ? "yes" : qPrintable(QString::number(differ.size()) + " files differ, as "
                                                      + differ.mid(0, 5).join(QStringLiteral(", "))));
    const double f = printRuns(QStringLiteral("grep -rli + sed -i (floor)"), floor);
    const double fs = printRuns(QStringLiteral("grep -rli + sed -i + sync of each file (floor that also fsyncs)"),
                                floorSynced);
    const double p = printRuns(QStringLiteral("program, Replace to the closing message, summed over the folders"),
                               program);
    std::printf("replace beside its floors: %.2fx, %.2fx beside the one that fsyncs; the fsyncs alone %.0f ms\n",
                p / f, p / fs, fs - f);
    std::fflush(stdout);
    main->close();
    main.reset();
    fMainForm = nullptr;
}

} // namespace

// bench_tools [--rounds N] [--only checker|replace] [page] [tree]
int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ComposeProgram();
    TimedPrompts answering;
    prompts = &answering;
    Prompts::install(&answering);
    QStringList args = app.arguments().mid(1);
    int rounds = 7;
    QString only;
    while (args.value(0).startsWith(QLatin1String("--"))) {
        if (args.value(0) == QLatin1String("--rounds"))
            rounds = qMax(1, args.value(1).toInt());
        else if (args.value(0) == QLatin1String("--only"))
            only = args.value(1);
        args = args.mid(2);
    }
    const QString page = args.value(0, QStringLiteral("/usr/share/doc/python3-doc/html/genindex-all.html"));
    const QString tree = args.value(1, QStringLiteral("/usr/share/doc/python3/html"));
    std::printf("== tools (%s)\n", qPrintable(QGuiApplication::platformName()));
    if (only.isEmpty() || only == QLatin1String("checker"))
        benchChecker(page, rounds);
    if (only.isEmpty() || only == QLatin1String("replace"))
        benchReplace(tree, qMax(1, (rounds + 1) / 2));
    Prompts::install(nullptr);
    return 0;
}
