/*
 * Times how long programs take to end, and holds what the quit benches need around that. A quit
 * finds the window through XScreen, lists the process tree, sends the key and then polls in
 * timeEnds until the whole tree is gone. KillTreeOutright shares that polling with signals in
 * place of the key, and MeasureQuitFloor sends the same kind of key to a bare X window run from
 * this very program. The rest watches the clipboard and its keeper, names the mount a folder is on
 * and picks pages to open.
 */
#include "common/quitting.h"

#include "common/processtree.h"
#include "common/xscreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// Times from now until p has ended (programMs), the first thread of every
// process of tree has (treeFirstMs) and every thread of each has (treeMs);
// each looked at every half millisecond or so.
QuitTimes timeEnds(QProcess &p, const QList<qint64> &tree, const QElapsedTimer &t)
{
    QuitTimes times;
    auto now = [&t] { return double(t.nsecsElapsed()) / 1e6; };
    auto noneOf = [&tree](bool (*running)(qint64)) { return std::none_of(tree.cbegin(), tree.cend(), running); };
    // A time not reached within these 60 s stays at -1, which callers read as "did not end".
    while (t.elapsed() < 60000) {
        // Collected as soon as it has ended, without waiting.
        if (times.programMs < 0 && p.waitForFinished(0))
            times.programMs = now();
        if (times.treeFirstMs < 0 && noneOf(FirstThreadRunning))
            times.treeFirstMs = now();
        // Asks for programMs as well, since ProcessRunning counts a zombie as ended: the loop
        // could otherwise leave before p was collected, with programMs still at -1.
        if (times.programMs >= 0 && noneOf(ProcessRunning)) {
            times.treeMs = now();
            break;
        }
        QThread::usleep(500);
    }
    return times;
}

QuitTimes quitByKey(const XScreen &x, QProcess &p, const QString &windowName, const QString &chord, bool takeScreen)
{
    QuitTimes times;
    const qint64 pid = p.processId();
    const unsigned long window = x.mainWindow(pid, windowName);
    if (!window)
        return times;
    // The half second keeps the work of resizing and taking the focus out of the time measured for
    // the quit.
    if (takeScreen) {
        x.takeScreen(window);
        QThread::msleep(500);
    }
    // Listed before the key goes out: once a parent has ended, its children hang under another
    // process and a walk from pid no longer finds them.
    const QList<qint64> tree = ProcessTree(pid);
    x.press(chord);
    // press returns after the server has handled the key, so the clock starts with the key already
    // on its way; the release falls within the measured time.
    QElapsedTimer t;
    t.start();
    x.release(chord);
    return timeEnds(p, tree, t);
}

} // namespace

QuitTimes QuitByKey(const XScreen &x, QProcess &p, const QString &windowName, const QString &chord)
{
    return quitByKey(x, p, windowName, chord, true);
}

QuitTimes KillTreeOutright(QProcess &p)
{
    // Listed before the first signal for the same reason as in quitByKey, and before the clock, so
    // the walk through /proc is not counted.
    const QList<qint64> tree = ProcessTree(p.processId());
    QElapsedTimer t;
    t.start();
    for (qint64 pid : tree)
        ::kill(pid_t(pid), SIGKILL);
    return timeEnds(p, tree, t);
}

QuitTimes QuitByKeyWhereItIs(const XScreen &x, QProcess &p, const QString &windowName, const QString &chord)
{
    return quitByKey(x, p, windowName, chord, false);
}

bool ClipboardTaken(const XScreen &x, unsigned long before, int limitMs)
{
    QElapsedTimer wait;
    wait.start();
    for (;;) {
        const unsigned long owner = x.clipboardOwner();
        // With before at 0 the first owner seen counts. With before at a window, that same window
        // still owning the selection does not, nor does an empty clipboard.
        if (owner && owner != before)
            return true;
        // Checked after the look, so a limitMs of 0 still looks once.
        if (wait.elapsed() >= limitMs)
            return false;
        QThread::msleep(20);
    }
}

ClipboardKeeperProcess::ClipboardKeeperProcess() : m_process(new QProcess) {}

ClipboardKeeperProcess::~ClipboardKeeperProcess()
{
    // Its input closed, it ends.
    m_process->closeWriteChannel();
    // A keeper that does not end within 5 s of its input closing is killed; the wait after that
    // collects it before the QProcess is deleted.
    if (!m_process->waitForFinished(5000))
        m_process->kill();
    m_process->waitForFinished();
    delete m_process;
}

bool ClipboardKeeperProcess::start(const QString &path)
{
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_process->start(path, {});
    if (!m_process->waitForStarted(5000))
        return false;
    // The keeper's first line has to be "keeping"; another line, its end or 10 s of silence all
    // count as not started.
    return nextLine(10000) == QLatin1String("keeping");
}

QString ClipboardKeeperProcess::nextLine(int limitMs)
{
    QElapsedTimer wait;
    wait.start();
    // At least 1 ms, because the limit may pass between the loop's check and this line, and a
    // negative time would make waitForReadyRead wait without end. A limitMs of 0 skips the loop
    // and gives only a line already read in.
    while (!m_process->canReadLine() && wait.elapsed() < limitMs && m_process->state() == QProcess::Running)
        m_process->waitForReadyRead(int(std::max<qint64>(1, limitMs - wait.elapsed())));
    return m_process->canReadLine() ? QString::fromUtf8(m_process->readLine().trimmed()) : QString();
}

bool ClipboardKeeperProcess::handedText(int limitMs)
{
    QElapsedTimer wait;
    wait.start();
    bool text = false;
    // "asked" lines come first; the last "kept" one tells.
    for (;;) {
        // Until a text is reported, the rest of limitMs is waited for; after that only lines
        // already read in are taken, so a success does not sit out the limit. No line in time ends
        // the loop.
        const QString line = nextLine(text ? 0 : int(std::max<qint64>(0, limitMs - wait.elapsed())));
        if (line.isEmpty())
            return text;
        if (line.startsWith(QLatin1String("kept ")))
            text = line.size() > 5;
    }
}

QString MountOf(const QString &path)
{
    // Links are resolved first, since the mount list names real places. A path that does not exist
    // comes out empty and is reported as unknown.
    const QString real = QFileInfo(path).canonicalFilePath();
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (real.isEmpty() || !mounts.open(QIODevice::ReadOnly))
        return path + QStringLiteral(": unknown");
    QString best, type, options;
    // "source mountpoint type options 0 0", blanks in names written as \040.
    for (const QByteArray &line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 4)
            continue;
        const QString point = QString::fromUtf8(fields[1]).replace(QStringLiteral("\\040"), QStringLiteral(" "));
        // The added slash keeps a mount at /home from claiming /homework.
        const bool under = point == QLatin1String("/") || real == point || real.startsWith(point + QLatin1Char('/'));
        // The longest mount point holding the path wins: for /home/a, "/home" (5) beats "/" (1).
        // On equal length the later line wins, as a later mount on the same point covers the
        // earlier one.
        if (under && point.size() >= best.size()) {
            best = point;
            type = QString::fromUtf8(fields[2]);
            options = QString::fromUtf8(fields[3]);
        }
    }
    return QStringLiteral("%1: %2 on %3 (%4)").arg(path, type, best, options);
}

bool QuitAFirstStart(const XScreen &x, const QString &program, const QStringList &arguments,
                     const QProcessEnvironment &env, const QString &windowName)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, arguments);
    if (!p.waitForStarted())
        return false;
    QElapsedTimer wait;
    wait.start();
    // If no window comes within 60 s, QuitByKey finds none either and returns -1, so the program
    // is killed below and the answer is false.
    while (!x.mainWindow(p.processId(), windowName) && wait.elapsed() < 60000)
        QThread::msleep(100);
    // Up, and what it does at its start done.
    QThread::msleep(3000);
    const QuitTimes t = QuitByKey(x, p, windowName);
    if (t.programMs < 0) {
        p.kill();
        p.waitForFinished();
    }
    return t.programMs >= 0;
}

bool IsBareQuitChild(int argc, char *argv[])
{
    return argc > 1 && std::strcmp(argv[1], "--bare-quit") == 0;
}

int BareQuitMain()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 200, 60, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    // Named and owned as a toolkit's window is, so it is found as an editor's.
    XStoreName(display, window, "Bare");
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, window, name, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char *>("Bare"), 4);
    // A long, not a 32-bit int: Xlib takes format 32 property data as an array of longs, whatever
    // their size.
    const long pid = long(::getpid());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(&pid), 1);
    XSelectInput(display, window, KeyPressMask | ExposureMask);
    XMapRaised(display, window);
    XSync(display, False);
    for (;;) {
        XEvent e;
        XNextEvent(display, &e);
        // Expose events are read and dropped. Returning leaves the window and the connection to be
        // cleaned up by the process's end, so little beyond that end is timed.
        if (e.type == KeyPress)
            return 0;
    }
}

QList<double> MeasureQuitFloor(const XScreen &x, int times)
{
    QList<double> out;
    for (int i = 0; i < times; ++i) {
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-quit")});
        if (!p.waitForStarted())
            break;
        // Its window mapped: found by the name it carries.
        QElapsedTimer wait;
        wait.start();
        while (!x.mainWindow(p.processId(), QStringLiteral("Bare")) && wait.elapsed() < 10000)
            QThread::msleep(20);
        const QuitTimes t = QuitByKey(x, p, QStringLiteral("Bare"), QStringLiteral("a"));
        // A run that fails ends the series, so the list may hold fewer than times figures, or
        // none.
        if (t.programMs < 0) {
            p.kill();
            p.waitForFinished();
            break;
        }
        out << t.programMs;
    }
    return out;
}

namespace {

QStringList docPages(const QString &folder, int count)
{
    const QDir dir(QStringLiteral("/usr/share/doc/python3-doc/html/") + folder);
    QStringList pages;
    for (const QString &name : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        pages << dir.filePath(name);
    // All or nothing: with 8 pages there and 10 asked for, the list is empty, so a bench never
    // runs on fewer pages than it was told.
    return pages.size() >= count ? pages.mid(0, count) : QStringList();
}

} // namespace

QStringList TutorialPages(int count)
{
    return docPages(QStringLiteral("tutorial"), count);
}

QStringList LibraryPages(int count)
{
    return docPages(QStringLiteral("library"), count);
}
