// Window benchmark from outside: the program started on a large page on an X display as a person starts it, a letter typed and the page saved with Ctrl+S, timed from the key to the file replaced on disk; the memory of its whole process tree after each save; and the time from the quit key to the process's end. The same run measures another editor beside it as the yardstick.
//
// bench_window TARNEL PAGE [--rounds N] [--pause MS] [--modes Split,HTML] [--no-yardstick] [--rest PERCENT]
// Needs an X display (DISPLAY) and xdotool; the yardstick is Kate, measured
// only where it is installed.
#include "common/figures.h"
#include "common/pagecopy.h"
#include "common/processtree.h"
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <csignal>
#include <sys/stat.h>

namespace {


void print(const QString &name, double value, const char *unit, int decimals = 0)
{
    PrintFigure(name, value, unit, decimals);
}

// Runs xdotool with the arguments; its output.
QByteArray xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    p.waitForFinished(10000);
    return p.readAllStandardOutput();
}

// The file as the disk holds it: a save that replaces it (a new file renamed
// over it) changes its inode, one that writes it in place its time or size.
struct FileStamp
{
    ino_t inode = 0;
    qint64 mtimeNs = 0;
    qint64 size = -1;
    static FileStamp of(const QString &path)
    {
        struct stat st;
        FileStamp s;
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            s.inode = st.st_ino;
            s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
            s.size = st.st_size;
        }
        return s;
    }
    bool operator==(const FileStamp &o) const { return inode == o.inode && mtimeNs == o.mtimeNs && size == o.size; }
};

// An editor to measure: how it is started on a page as a fresh user, and the
// name its main window carries.
struct Editor
{
    QString label;
    QString program;
    QStringList arguments;      // the page's path is appended
    QString windowName;         // a pattern of xdotool search --name
    QString mode;               // Tarnel's view mode; empty for others
};

// What the tree may use of one processor and still count as at rest, in %.
// Under Xvfb the window draws through software OpenGL, so a program whose
// window holds a web view never rests under the default: give it --rest.
int restPercent = 3;

// Waits until the tree has been quiet (under restPercent of one processor) for
// 2 s with the same processes; gives up after limitMs. True once quiet.
bool settle(qint64 pid, int limitMs)
{
    QElapsedTimer t;
    t.start();
    QList<QPair<double, int>> samples; // cpu ms, processes; one each 250 ms
    while (t.elapsed() < limitMs) {
        QThread::msleep(250);
        if (::kill(pid_t(pid), 0) != 0)
            return false;
        samples.append({ProcessTreeCpuMs(pid), int(ProcessTree(pid).size())});
        if (samples.size() > 9)
            samples.removeFirst();
        if (samples.size() == 9 && samples.last().first - samples.first().first < restPercent * 20
            && samples.last().second == samples.first().second)
            return true;
    }
    return false;
}

// The biggest visible window of the process whose name matches.
QString mainWindow(qint64 pid, const QString &name)
{
    const QList<QByteArray> ids = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                           QStringLiteral("--pid"), QString::number(pid),
                                           QStringLiteral("--name"), name})
                                      .split('\n');
    QString best;
    qint64 bestArea = -1;
    for (const QByteArray &id : ids) {
        if (id.trimmed().isEmpty())
            continue;
        const QByteArray geometry = xdotool({QStringLiteral("getwindowgeometry"), QString::fromLatin1(id.trimmed())});
        // "Geometry: WxH"
        const qsizetype at = geometry.indexOf("Geometry: ");
        const QList<QByteArray> wh = geometry.mid(at + 10).split('\n').value(0).split('x');
        const qint64 area = wh.value(0).toLongLong() * wh.value(1).toLongLong();
        if (area > bestArea) {
            bestArea = area;
            best = QString::fromLatin1(id.trimmed());
        }
    }
    return best;
}

struct Result
{
    bool ok = false;
    QList<double> saves;
    QList<TreeMemory> after; // after each save, settled
    TreeMemory before;
    double quitMs = -1;      // the quit key to the program's own end
    double quitTreeMs = -1;  // to the end of every process of its tree
};

Result measure(const Editor &e, const QString &page, int rounds, int pauseMs)
{
    Result r;
    QTemporaryDir home;
    const QString copy = home.path() + QStringLiteral("/site/") + QFileInfo(page).fileName();
    QDir().mkpath(QFileInfo(copy).absolutePath());
    CopyPage(page, copy);
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!e.mode.isEmpty()) {
        // Written before the program starts, as a person's earlier choices.
        SettingsStore::setFolder(home.path() + QStringLiteral("/config/tarnel"));
        SaveSetting("Options", "Show Tips at Startup", "0");
        SaveSetting("Settings", "Bigfile", "False");
        SaveSetting("Settings", "Mode", e.mode);
        SettingsStore::sync();
        SettingsStore::setFolder(QString());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/cache"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("TARNEL_HOME"));
    env.remove(QStringLiteral("TARNEL_FIRST_SCREEN"));

    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(e.program, e.arguments + QStringList{copy});
    if (!p.waitForStarted()) {
        std::printf("%s: cannot start %s\n", qPrintable(e.label), qPrintable(e.program));
        return r;
    }
    const qint64 pid = p.processId();
    auto fail = [&](const char *why) {
        std::printf("%s: %s\n", qPrintable(e.label), why);
        // What the screen showed then, where ImageMagick can take it.
        const QString shot = QDir::temp().filePath(QStringLiteral("bench_window-%1.png").arg(pid));
        if (!QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty()) {
            QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
            std::printf("%s: the screen then: %s\n", qPrintable(e.label), qPrintable(shot));
        }
        std::fflush(stdout);
        ::kill(pid_t(pid), SIGKILL);
        p.waitForFinished(5000);
        return r;
    };
    QThread::msleep(3000);
    // Settled: the page shown and, in split view, its preview painted.
    if (!settle(pid, 180000))
        return fail("did not settle within 180 s of its start");
    const QString window = mainWindow(pid, e.windowName);
    if (window.isEmpty())
        return fail("has no window");
    // The whole screen, as a person works on a large page (there is no window
    // manager to maximize it); the caret at the page's start.
    xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), window, QStringLiteral("0"), QStringLiteral("0")});
    xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), window, QStringLiteral("100%"), QStringLiteral("100%")});
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    QThread::msleep(300);
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("ctrl+Home")});
    if (!settle(pid, 60000))
        std::printf("%s: not quiet within 60 s of taking the whole screen\n", qPrintable(e.label));
    r.before = ProcessTreeMemory(pid);

    for (int round = 0; round < rounds; ++round) {
        // A letter at the caret (the page's start), then the save at a person's pace.
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("a")});
        QThread::msleep(pauseMs);
        const FileStamp old = FileStamp::of(copy);
        QElapsedTimer t;
        t.start();
        xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("ctrl+s")});
        while (FileStamp::of(copy) == old && t.elapsed() < 60000)
            QThread::usleep(500);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (FileStamp::of(copy) == old)
            return fail("did not save within 60 s of Ctrl+S");
        r.saves << ms;
        if (!settle(pid, 60000))
            std::printf("%s: not quiet within 60 s of save %d\n", qPrintable(e.label), round + 1);
        r.after << ProcessTreeMemory(pid);
    }
    // Every letter reached the page and every save wrote it.
    QFile saved(copy), original(page);
    if (!saved.open(QIODevice::ReadOnly) || !original.open(QIODevice::ReadOnly))
        return fail("cannot read the page back");
    const QByteArray typed = QByteArray(rounds, 'a') + original.readAll();
    const QByteArray back = saved.readAll();
    if (back != typed) {
        qsizetype at = 0;
        while (at < back.size() && at < typed.size() && back[at] == typed[at])
            ++at;
        std::printf("%s: the saved page differs from the letters typed before the page at byte %lld: \"%s\"\n",
                    qPrintable(e.label), qlonglong(at), back.mid(qMax<qsizetype>(0, at - 20), 60).toHex(' ').constData());
        return fail("saved a page that is not the letters typed before the page");
    }

    const QList<qint64> tree = ProcessTree(pid);
    QElapsedTimer t;
    t.start();
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("ctrl+q")});
    if (!p.waitForFinished(60000))
        return fail("did not end within 60 s of Ctrl+Q");
    r.quitMs = double(t.nsecsElapsed()) / 1e6;
    auto alive = [&tree] {
        return std::any_of(tree.cbegin(), tree.cend(), ProcessRunning);
    };
    while (alive() && t.elapsed() < 60000)
        QThread::usleep(500);
    r.quitTreeMs = double(t.nsecsElapsed()) / 1e6;
    r.ok = true;
    return r;
}

void report(const Editor &e, const QString &page, const Result &r)
{
    const QString name = e.label + QLatin1Char(' ') + QFileInfo(page).fileName();
    const int n = int(r.saves.size());
    QStringList each;
    for (double ms : r.saves)
        each << QString::number(ms, 'f', 0);
    std::printf("%s saves, key to file replaced: %s ms\n", qPrintable(name), qPrintable(each.join(' ')));
    print(name + QStringLiteral(" save, key to file replaced, median of %1").arg(n), Median(r.saves), "ms");
    print(name + QStringLiteral(" save, key to file replaced, slowest of %1").arg(n),
          *std::max_element(r.saves.cbegin(), r.saves.cend()), "ms");
    const TreeMemory &first = r.after.first();
    const TreeMemory &last = r.after.last();
    print(name + QStringLiteral(" memory of the process tree before the first save (PSS summed)"), r.before.pssMb, "MB");
    print(name + QStringLiteral(" memory of the process tree after save 1 (PSS summed)"), first.pssMb, "MB");
    print(name + QStringLiteral(" memory of the process tree after save %1 (PSS summed)").arg(n), last.pssMb, "MB");
    print(name + QStringLiteral(" memory after save %1 / after save 1 (PSS summed)").arg(n), last.pssMb / first.pssMb, "x", 2);
    print(name + QStringLiteral(" memory of the process tree after save 1 (resident summed)"), first.rssMb, "MB");
    print(name + QStringLiteral(" memory of the process tree after save %1 (resident summed)").arg(n), last.rssMb, "MB");
    print(name + QStringLiteral(" memory after save %1 / after save 1 (resident summed)").arg(n), last.rssMb / first.rssMb,
          "x", 2);
    print(name + QStringLiteral(" processes in the tree"), last.processes, "");
    print(name + QStringLiteral(" quit, Ctrl+Q to the program's end"), r.quitMs, "ms");
    print(name + QStringLiteral(" quit, Ctrl+Q to the end of every process of the tree"), r.quitTreeMs, "ms");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int rounds = 6;
    int pauseMs = 200;
    QStringList modes{QStringLiteral("Split"), QStringLiteral("HTML")};
    bool yardstick = true;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds"))
            rounds = qMax(1, args.value(++i).toInt());
        else if (args[i] == QLatin1String("--pause"))
            pauseMs = qMax(0, args.value(++i).toInt());
        else if (args[i] == QLatin1String("--rest"))
            restPercent = qBound(1, args.value(++i).toInt(), 100);
        else if (args[i] == QLatin1String("--modes"))
            modes = args.value(++i).split(QLatin1Char(','), Qt::SkipEmptyParts);
        else if (args[i] == QLatin1String("--no-yardstick"))
            yardstick = false;
        else
            positional << args[i];
    }
    if (positional.size() < 2) {
        std::fprintf(stderr, "usage: bench_window TARNEL PAGE [--rounds N] [--pause MS] [--modes Split,HTML] [--no-yardstick] [--rest PERCENT]\n");
        return 2;
    }
    const QString tarnel = QFileInfo(positional[0]).absoluteFilePath();
    const QString page = positional[1];
    std::printf("== window, measured from outside (%d saves, a letter then Ctrl+S %d ms later)\n", rounds, pauseMs);
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty()) {
        std::printf("skipped: needs an X display and xdotool\n");
        return 0;
    }

    QList<Editor> editors;
    for (const QString &mode : modes)
        editors << Editor{QStringLiteral("Tarnel (%1 view)").arg(mode == QLatin1String("HTML") ? QStringLiteral("source") : mode.toLower()),
                          tarnel, {}, QStringLiteral("Tarnel"), mode};
    const QString kate = QStandardPaths::findExecutable(QStringLiteral("kate"));
    if (yardstick && !kate.isEmpty())
        editors << Editor{QStringLiteral("Kate"), kate, {QStringLiteral("-n")}, QStringLiteral("Kate"), QString()};
    else if (yardstick)
        std::printf("Kate is not installed: Tarnel is measured alone\n");

    QList<QPair<Editor, Result>> results;
    for (const Editor &e : editors) {
        const Result r = measure(e, page, rounds, pauseMs);
        if (r.ok) {
            report(e, page, r);
            results.append({e, r});
        }
    }
    // Each of Tarnel's figures against the yardstick's, from this same run.
    const auto yard = std::find_if(results.cbegin(), results.cend(), [](const auto &x) { return x.first.mode.isEmpty(); });
    if (yard != results.cend())
        for (const auto &[e, r] : results) {
            if (e.mode.isEmpty())
                continue;
            print(e.label + QStringLiteral(" / Kate, save median"), Median(r.saves) / Median(yard->second.saves), "x", 2);
            print(e.label + QStringLiteral(" / Kate, quit"), r.quitMs / yard->second.quitMs, "x", 2);
        }
    return 0;
}
