// Window benchmark from outside: the program started on a large page on an X display as a person starts it, keys sent through XTest as a keyboard sends them and timed to the screen (the first letter after a long pause too, with the preview's loads counted at the start and in each pause), a letter's whole cost to the process tree (its preview refresh included, beside a bare web view loading the same page), the page saved with Ctrl+S and timed from the key to the file replaced on disk, the memory of the whole process tree once each save's refresh has finished, and the time from the quit key to the process's end. The same run measures another editor beside it as the yardstick, and what the bench's own way of timing costs.
//
// bench_window TARNEL PAGE [--rounds N] [--pause MS] [--modes Split,HTML] [--no-yardstick] [--rest PERCENT]
//              [--starts N] [--first-letters-only] [--start-letters-only] [--as root|ordinary] [--after-launch S]
// Last come the first letters typed into the page just opened, on starts of
// their own (--starts of each kind): once the page came in, and S s after
// the launch (10 unless set; a few seconds catch the split view's preview in
// its first load of a large page); --first-letters-only measures those alone.
// Then three letters 8 s apart from a click 20 s after the launch, in a
// window of 1300x900, the slowest of each start counted, with the program run
// as root and as an ordinary user with the web engine's sandbox on (as the
// bench's own user when that is not root); --start-letters-only measures
// those alone, --as the one user alone.
// Needs an X display (DISPLAY) with the XTest extension; the yardstick is
// Kate, measured only where it is installed.
#include "common/figures.h"
#include "common/pagecopy.h"
#include "common/processtree.h"
#include "common/quitting.h"
#include "common/xscreen.h"
#include "platform/atomicfile.h"
#include "platform/settingsstore.h"
#include "window/bareview.h"
#include "window/floors.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <cstdio>
#include <csignal>

namespace {

void print(const QString &name, double value, const char *unit, int decimals = 0)
{
    PrintFigure(name, value, unit, decimals);
}

double worst(const QList<double> &v)
{
    return v.isEmpty() ? 0.0 : *std::max_element(v.cbegin(), v.cend());
}

// A picture of the screen as a PNG file, through the one writer: encoded
// to bytes first, then written whole or not at all.
bool writeScreenshot(const QImage &image, const QString &path)
{
    QByteArray png;
    QBuffer buffer(&png);  // opened by the image's writer
    return image.save(&buffer, "PNG") && AtomicFile::writeWhole(path, Expected::ownFolder(), png);
}

QString each(const QList<double> &v)
{
    QStringList out;
    for (double ms : v)
        out << QString::number(ms, 'f', 0);
    return out.join(QLatin1Char(' '));
}

// What the tree may use of one processor and still count as at rest, in %.
// Under Xvfb the window draws through software OpenGL, so a program whose
// window holds a web view never rests under the default: give it --rest.
int restPercent = 3;

// The tree at rest: when it became quiet (on the clock given) and the
// processor time it had used by then; quiet is false when it never rested.
struct Rest
{
    bool quiet = false;
    double sinceMs = 0;
    double cpuMs = 0;
    double perSecondMs = 0; // what the tree used a second while quiet
};

// Waits until the tree has been quiet (under restPercent of one processor)
// for 2 s with the same processes; gives up after limitMs.
Rest settle(qint64 pid, int limitMs, const QElapsedTimer &clock)
{
    struct Sample
    {
        double atMs, cpuMs;
        int processes;
    };
    QElapsedTimer t;
    t.start();
    QList<Sample> samples; // one each 250 ms
    Rest rest;
    while (t.elapsed() < limitMs) {
        QThread::msleep(250);
        if (::kill(pid_t(pid), 0) != 0)
            return rest;
        samples.append({double(clock.nsecsElapsed()) / 1e6, ProcessTreeCpuMs(pid), int(ProcessTree(pid).size())});
        if (samples.size() > 9)
            samples.removeFirst();
        if (samples.size() == 9 && samples.last().cpuMs - samples.first().cpuMs < restPercent * 20
            && samples.last().processes == samples.first().processes) {
            rest.quiet = true;
            rest.sinceMs = samples.first().atMs;
            rest.cpuMs = samples.first().cpuMs;
            rest.perSecondMs = (samples.last().cpuMs - samples.first().cpuMs) * 1000.0
                / qMax(1.0, samples.last().atMs - samples.first().atMs);
            return rest;
        }
    }
    return rest;
}

Rest settle(qint64 pid, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    return settle(pid, limitMs, clock);
}

// What the program says of its preview's loads on its error output
// (QT_LOGGING_RULES="tarnel.preview.info=true"), read from a pipe as it comes.
class PreviewLog
{
public:
    PreviewLog()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        m_read = fds[0];
        m_write = fds[1];
        m_reader = std::thread([this] { readAll(); });
    }
    ~PreviewLog()
    {
        m_stop = true;
        closeWriteEnd();
        if (m_reader.joinable())
            m_reader.join();
        if (m_read >= 0)
            ::close(m_read);
    }
    PreviewLog(const PreviewLog &) = delete;
    PreviewLog &operator=(const PreviewLog &) = delete;

    // The process, once started, writes its error output into the pipe;
    // then, in the child before the program, becomeUser.
    void attach(QProcess &p, std::function<void()> becomeUser = {})
    {
        const int fd = m_write;
        p.setStandardErrorFile(QProcess::nullDevice());
        p.setChildProcessModifier([fd, becomeUser] {
            if (fd >= 0)
                ::dup2(fd, STDERR_FILENO);
            if (becomeUser)
                becomeUser();
        });
    }
    // The process has started: only it holds the pipe's writing end now.
    void started() { closeWriteEnd(); }

    QList<QByteArray> lines() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    int asked() const { return count("load asked"); }
    int finished() const { return count("load finished"); }
    // The last load asked for has finished.
    bool settled() const
    {
        const QList<QByteArray> l = lines();
        return !l.isEmpty() && l.last().contains("load finished");
    }
    // The size of the preview at its last load.
    QSize viewSize() const
    {
        const QList<QByteArray> l = lines();
        for (auto it = l.crbegin(); it != l.crend(); ++it) {
            const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("(\\d+)x(\\d+)")).match(QString::fromLatin1(*it));
            if (m.hasMatch())
                return QSize(m.captured(1).toInt(), m.captured(2).toInt());
        }
        return QSize();
    }

private:
    void closeWriteEnd()
    {
        if (m_write >= 0)
            ::close(std::exchange(m_write, -1));
    }
    // Keeps the lines about the preview's loads; the rest is dropped as it comes.
    void readAll()
    {
        QByteArray pending;
        char buffer[4096];
        while (!m_stop) {
            pollfd p{m_read, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const ssize_t n = ::read(m_read, buffer, sizeof buffer);
            if (n <= 0)
                return;
            pending.append(buffer, n);
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                if (line.contains("load asked") || line.contains("load finished")) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_lines << line;
                }
            }
        }
    }
    int count(const char *what) const
    {
        int n = 0;
        for (const QByteArray &line : lines())
            n += line.contains(what);
        return n;
    }
    int m_read = -1;
    int m_write = -1;
    std::atomic<bool> m_stop = false;
    std::thread m_reader;
    mutable std::mutex m_mutex;
    QList<QByteArray> m_lines;
};

// An editor to measure: how it is started on a page as a fresh user, and the
// name its main window carries.
struct Editor
{
    QString label;
    QString program;
    QStringList arguments;      // the page's path is appended
    QString windowName;         // a part of its main window's title
    QString mode;               // Tarnel's view mode; empty for others
    bool preview() const { return mode == QLatin1String("Split"); }
};

// Letters typed as a person types: bursts at a person's pace, each after a
// pause of its own (the refresh comes due after 500 ms, and a large page's
// refresh takes seconds).
struct Burst
{
    const char *letters;
    int pauseMs;
};
const Burst kTyping[] = {{"tarnel", 700}, {"types", 2000}, {"here", 4000}, {"and", 12000}, {"there", 700}};
constexpr int kTypingRounds = 3;
constexpr int kPaceMs = 150;
constexpr int kCostLetters = 3;
// Letters each after a pause of its own, as a person comes back to the page
// after reading it: the preview has long refreshed, and its renderer has
// laid the page out and painted it.
constexpr int kPauseLetters = 3;
constexpr int kLongPauseMs = 8000;

int typingLetters()
{
    int n = 0;
    for (const Burst &b : kTyping)
        n += int(qstrlen(b.letters));
    return n;
}

// Where the letters typed show: the caret's line, from just left of the
// caret to the window's edge. The caret is found by its blinking: of the
// parts of the window that change while it rests, the one as thin as a caret.
QRect caretLine(const XScreen &x, const QRect &window)
{
    const int w = window.width(), h = window.height();
    const QByteArray first = x.pixels(window);
    const auto *a = reinterpret_cast<const quint32 *>(first.constData());
    QList<bool> changed(qsizetype(w) * h, false);
    for (int i = 0; i < 24; ++i) {
        QThread::msleep(60);
        const QByteArray now = x.pixels(window);
        const auto *b = reinterpret_cast<const quint32 *>(now.constData());
        for (qsizetype p = 0; p < changed.size(); ++p)
            changed[p] = changed[p] || a[p] != b[p];
    }
    // Each run of changed pixels that touch, with its bounds.
    QList<bool> seen(changed.size(), false);
    for (qsizetype start = 0; start < changed.size(); ++start) {
        if (!changed[start] || seen[start])
            continue;
        QRect part;
        QList<qsizetype> todo{start};
        seen[start] = true;
        while (!todo.isEmpty()) {
            const qsizetype p = todo.takeLast();
            const int px = int(p % w), py = int(p / w);
            part |= QRect(px, py, 1, 1);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = px + dx, ny = py + dy;
                    const qsizetype n = qsizetype(ny) * w + nx;
                    if (nx >= 0 && ny >= 0 && nx < w && ny < h && changed[n] && !seen[n]) {
                        seen[n] = true;
                        todo.append(n);
                    }
                }
        }
        if (part.width() <= 6 && part.height() >= 8 && part.height() <= 60) {
            const int left = window.left() + qMax(0, part.left() - 20);
            return QRect(left, window.top() + part.top(), window.right() + 1 - left, part.height());
        }
    }
    return QRect();
}

// Columns of the line that differ: a letter moves the text after it, the
// caret's blink changes a column or two.
int changedColumns(const QByteArray &before, const QByteArray &now, const QRect &line)
{
    if (before.size() != now.size())
        return line.width();
    const auto *a = reinterpret_cast<const quint32 *>(before.constData());
    const auto *b = reinterpret_cast<const quint32 *>(now.constData());
    int n = 0;
    for (int c = 0; c < line.width(); ++c)
        for (int y = 0; y < line.height(); ++y)
            if (a[y * line.width() + c] != b[y * line.width() + c]) {
                ++n;
                break;
            }
    return n;
}

// Sends the key and times it until the letter shows on the caret's line; -1
// when it never showed within 30 s.
double keyToScreen(const XScreen &x, const QString &key, const QRect &line)
{
    const QByteArray before = x.pixels(line);
    x.press(key);
    QElapsedTimer t;
    t.start();
    x.release(key);
    while (t.elapsed() < 30000) {
        if (changedColumns(before, x.pixels(line), line) > 6)
            return double(t.nsecsElapsed()) / 1e6;
        // Polled a little apart, so the X server and the machine stay free for the program.
        QThread::usleep(200);
    }
    return -1;
}

struct Result
{
    bool ok = false;
    QList<QList<double>> typing;   // each round of kTyping, key by key, ms
    bool reportsLoads = false;     // the program said when its preview loaded
    int typingRefreshes = -1;      // preview loads asked while typing them
    int startLoads = -1;           // preview loads asked from the start to the first letter
    QList<double> afterPause;      // the first letter after each long pause, to the screen
    QList<int> pauseLoads;         // preview loads asked in each long pause after a letter
    QList<double> letterCpuMs;     // a letter alone: the tree's processor time until it rests
    QList<double> letterBusyMs;    // and from the key until it rests
    QList<int> letterRefreshes;    // preview loads asked for each letter
    QList<double> saveLetters;     // the letter before each save, to the screen
    QList<double> saves;
    QList<TreeMemory> after;       // after each save, its refresh finished and the tree at rest
    double ownPssMb = 0;           // of that, the program's own process after the last save
    TreeMemory before;
    double quitMs = -1;            // the quit key to the program's own end
    double quitTreeMs = -1;        // to the end of every process of its tree
    QSize previewSize;
};

// Whom the program runs as. Run by the administrator, the bench starts it
// as root, with the web engine's sandbox off as root must have it, and as an
// ordinary user with the sandbox on, as a person's desktop runs it: the user
// the tests play (ids no account holds). Run by anyone else, as that user.
struct RunAs
{
    QString label;
    bool ordinary = false; // another user than the bench's own
    uid_t uid = 0;
    gid_t gid = 0;
    bool sandbox = true;
};

QList<RunAs> usersToRun()
{
    if (geteuid() != 0) {
        const bool sandbox = !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
        return {RunAs{sandbox ? QStringLiteral("as the bench's user (sandbox on)") : QStringLiteral("as the bench's user (sandbox off)"),
                      false, getuid(), getgid(), sandbox}};
    }
    return {RunAs{QStringLiteral("as root (sandbox off)"), false, 0, 0, false},
            RunAs{QStringLiteral("as an ordinary user (sandbox on)"), true, 64123, 64123, true}};
}

// The environment and the home made the user's: the sandbox as the user has
// it and, for another user, the home and the display's key given to it.
void MakeHomeOf(const RunAs &as, const QString &home, QProcessEnvironment &env)
{
    if (as.sandbox) {
        env.remove(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"));
        QString flags = env.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        flags.remove(QStringLiteral("--no-sandbox"));
        if (flags.trimmed().isEmpty())
            env.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        else
            env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), flags);
    } else {
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    }
    if (!as.ordinary)
        return;
    const QString run = home + QStringLiteral("/run");
    QDir().mkpath(run);
    QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    // The display's key, where the bench's own lies out of the user's reach.
    const QString key = env.value(QStringLiteral("XAUTHORITY"));
    if (!key.isEmpty()) {
        QFile keyFile(key);
        if (keyFile.open(QIODevice::ReadOnly)
            && AtomicFile::writeWhole(home + QStringLiteral("/.Xauthority"), Expected::ownFolder(), keyFile.readAll()))
            env.insert(QStringLiteral("XAUTHORITY"), home + QStringLiteral("/.Xauthority"));
    }
    QStringList paths{home};
    QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths)
        (void)::lchown(QFile::encodeName(path).constData(), as.uid, as.gid);
}

// A fresh home holding a copy of the page (*copy) and, for Tarnel, the
// choices a person made before: the environment to start the editor in.
QProcessEnvironment PrepareHome(const QTemporaryDir &home, const Editor &e, const QString &page, QString *copy)
{
    *copy = home.path() + QStringLiteral("/site/") + QFileInfo(page).fileName();
    QDir().mkpath(QFileInfo(*copy).absolutePath());
    CopyPage(page, *copy);
    QFile::setPermissions(*copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!e.mode.isEmpty()) {
        // Written before the program starts, as a person's earlier choices.
        SettingsStore::setFolder(home.path() + QStringLiteral("/config/tarnel"));
        SaveSetting("Options", "Show Tips at Startup", "0");
        SaveSetting("Settings", "Bigfile", "False");
        SaveSetting("Settings", "Mode", e.mode);
        SettingsStore::sync();
        SettingsStore::setFolder(QString());
    }
    QProcessEnvironment env = FreshHomeEnvironment(home.path());
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tarnel.preview.info=true"));
    // On the error output even when that is no terminal (else Qt may send it to the system's journal).
    env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    env.remove(QStringLiteral("TARNEL_HOME"));
    env.remove(QStringLiteral("TARNEL_FIRST_SCREEN"));
    return env;
}

Result measure(const XScreen &x, const Editor &e, const QString &page, int rounds, int pauseMs)
{
    Result r;
    QTemporaryDir home;
    QString copy;
    QProcessEnvironment env = PrepareHome(home, e, page, &copy);
    // As the bench's own user: run by root, the web engine's sandbox is off,
    // without which the split view's preview ends the program as it starts.
    MakeHomeOf(usersToRun().constFirst(), home.path(), env);
    PreviewLog log;
    // A second start, as a person's: the quit measured at the end finds the
    // window's place stored by an earlier quit in the same home.
    if (!QuitAFirstStart(x, e.program, e.arguments, env, e.windowName))
        std::printf("%s: a first start did not come up or end: the measured quit is a first one\n", qPrintable(e.label));

    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    log.attach(p);
    p.start(e.program, e.arguments + QStringList{copy});
    const bool started = p.waitForStarted();
    log.started();
    if (!started) {
        std::printf("%s: cannot start %s\n", qPrintable(e.label), qPrintable(e.program));
        return r;
    }
    const qint64 pid = p.processId();
    auto fail = [&](const char *why) {
        std::printf("%s: %s\n", qPrintable(e.label), why);
        // What the screen showed then.
        const QString shot = QDir::temp().filePath(QStringLiteral("bench_window-%1.png").arg(pid));
        if (writeScreenshot(x.image(x.screen()), shot))
            std::printf("%s: the screen then: %s\n", qPrintable(e.label), qPrintable(shot));
        std::fflush(stdout);
        ::kill(pid_t(pid), SIGKILL);
        p.waitForFinished(5000);
        return r;
    };
    // The preview's refresh has finished: the last load asked for has. A
    // build that does not report its loads is waited for by the processor
    // alone (the tree at rest).
    bool reports = e.preview();
    auto refreshed = [&](int askedBefore, int limitMs) {
        QElapsedTimer t;
        t.start();
        while (reports && t.elapsed() < limitMs) {
            if (log.asked() > askedBefore && log.settled())
                return true;
            QThread::msleep(20);
        }
        return !reports;
    };
    QThread::msleep(3000);
    // Settled: the page shown and, in split view, its preview loaded.
    if (!settle(pid, 180000).quiet)
        return fail("did not settle within 180 s of its start");
    if (reports && log.asked() == 0) {
        std::printf("%s: reports no load of its preview: its refreshes are waited for by the processor alone\n",
                    qPrintable(e.label));
        reports = false;
    }
    if (!refreshed(0, 180000))
        return fail("its preview did not load within 180 s of its start");
    const unsigned long window = x.mainWindow(pid, e.windowName);
    if (!window)
        return fail("has no window");
    // The whole screen, as a person works on a large page (there is no window
    // manager to maximize it); the caret at the page's start.
    x.takeScreen(window);
    QThread::msleep(300);
    x.key(QStringLiteral("ctrl+Home"));
    if (!settle(pid, 60000).quiet)
        std::printf("%s: not quiet within 60 s of taking the whole screen\n", qPrintable(e.label));
    r.before = ProcessTreeMemory(pid);
    const QRect line = caretLine(x, x.geometry(window));
    if (line.isEmpty())
        return fail("shows no blinking caret");
    QByteArray typed;

    // Letters typed at a person's pace with pauses, each timed to the screen.
    const int askedBeforeTyping = log.asked();
    r.startLoads = askedBeforeTyping;
    for (int round = 0; round < kTypingRounds; ++round) {
        QList<double> keys;
        for (const Burst &b : kTyping) {
            QThread::msleep(ulong(b.pauseMs));
            for (const char *c = b.letters; *c; ++c) {
                if (c != b.letters)
                    QThread::msleep(kPaceMs);
                const double ms = keyToScreen(x, QString(QLatin1Char(*c)), line);
                if (ms < 0)
                    return fail("did not show a letter within 30 s of its key");
                keys << ms;
                typed += *c;
            }
        }
        r.typing << keys;
    }
    if (!refreshed(askedBeforeTyping, 120000))
        return fail("did not finish its preview's refresh within 120 s of the last letter");
    r.reportsLoads = reports;
    r.typingRefreshes = log.asked() - askedBeforeTyping;

    // A letter after each long pause, and the loads each pause asked for:
    // counted to the end of the next pause, the refresh long due by then.
    int loadsBefore = log.asked();
    for (int i = 0; i <= kPauseLetters; ++i) {
        QThread::msleep(ulong(kLongPauseMs));
        if (i > 0)
            r.pauseLoads << log.asked() - loadsBefore;
        if (i == kPauseLetters)
            break;
        const double ms = keyToScreen(x, QStringLiteral("p"), line);
        if (ms < 0)
            return fail("did not show a letter within 30 s of its key");
        loadsBefore = log.asked();
        r.afterPause << ms;
        typed += 'p';
    }
    if (!refreshed(loadsBefore - 1, 120000))
        return fail("did not finish its preview's refresh within 120 s of the last letter");
    Rest rest = settle(pid, 120000);

    // A letter alone, with nothing after it: what it costs the tree until
    // the tree rests again (the refresh of the preview included).
    for (int i = 0; i < kCostLetters; ++i) {
        const int asked = log.asked();
        const double cpu = ProcessTreeCpuMs(pid);
        QElapsedTimer clock;
        clock.start();
        if (keyToScreen(x, QStringLiteral("x"), line) < 0)
            return fail("did not show a letter within 30 s of its key");
        typed += 'x';
        if (!refreshed(asked, 120000))
            return fail("did not finish its preview's refresh within 120 s of a letter");
        const Rest after = settle(pid, 120000, clock);
        if (!after.quiet)
            std::printf("%s: not quiet within 120 s of a letter\n", qPrintable(e.label));
        // Less what the tree uses at rest (the caret's blink) meanwhile.
        r.letterCpuMs << after.cpuMs - cpu - rest.perSecondMs * after.sinceMs / 1000.0;
        r.letterBusyMs << after.sinceMs;
        r.letterRefreshes << log.asked() - asked;
    }

    // A letter, then the save at a person's pace.
    for (int round = 0; round < rounds; ++round) {
        const int asked = log.asked();
        const double letter = keyToScreen(x, QStringLiteral("a"), line);
        if (letter < 0)
            return fail("did not show a letter within 30 s of its key");
        r.saveLetters << letter;
        typed += 'a';
        QThread::msleep(ulong(pauseMs));
        const FileStamp old = FileStamp::of(copy);
        x.press(QStringLiteral("ctrl+s"));
        QElapsedTimer t;
        t.start();
        x.release(QStringLiteral("ctrl+s"));
        while (FileStamp::of(copy) == old && t.elapsed() < 60000)
            QThread::usleep(200);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (FileStamp::of(copy) == old)
            return fail("did not save within 60 s of Ctrl+S");
        r.saves << ms;
        // The memory once the letter's refresh has finished and the tree rests.
        if (!refreshed(asked, 120000))
            std::printf("%s: the refresh after save %d did not finish within 120 s\n", qPrintable(e.label), round + 1);
        if (!settle(pid, 60000).quiet)
            std::printf("%s: not quiet within 60 s of save %d\n", qPrintable(e.label), round + 1);
        r.after << ProcessTreeMemory(pid);
        r.ownPssMb = ProcessPssMb(pid);
    }
    r.previewSize = log.viewSize();
    // Every letter reached the page and every save wrote it.
    QFile saved(copy), original(page);
    if (!saved.open(QIODevice::ReadOnly) || !original.open(QIODevice::ReadOnly))
        return fail("cannot read the page back");
    typed += original.readAll();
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
    x.press(QStringLiteral("ctrl+q"));
    QElapsedTimer t;
    t.start();
    x.release(QStringLiteral("ctrl+q"));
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

// Each key's median over the rounds of typing.
QList<double> keyMedians(const Result &r)
{
    QList<double> out;
    for (qsizetype k = 0; k < r.typing.value(0).size(); ++k) {
        QList<double> rounds;
        for (const QList<double> &round : r.typing)
            rounds << round.value(k);
        out << Median(rounds);
    }
    return out;
}

void report(const Editor &e, const QString &page, const Result &r)
{
    const QString name = e.label + QLatin1Char(' ') + QFileInfo(page).fileName();
    const QList<double> keys = keyMedians(r);
    QList<double> all;
    for (const QList<double> &round : r.typing)
        all += round;
    std::printf("%s letters typed with pauses, key to screen, each key's median of %d rounds: %s ms\n",
                qPrintable(name), int(r.typing.size()), qPrintable(each(keys)));
    print(name + QStringLiteral(" a letter typed, key to screen, median of %1").arg(all.size()), Median(all), "ms");
    print(name + QStringLiteral(" a letter typed, key to screen, slowest of %1").arg(all.size()), worst(all), "ms");
    if (r.reportsLoads)
        print(name + QStringLiteral(" preview refreshes while %1 letters were typed in %2 bursts, %3 times")
                         .arg(typingLetters())
                         .arg(int(std::size(kTyping)))
                         .arg(int(r.typing.size())),
              r.typingRefreshes, "");
    std::printf("%s the first letter after a pause of %d s, key to screen: %s ms\n", qPrintable(name),
                kLongPauseMs / 1000, qPrintable(each(r.afterPause)));
    print(name + QStringLiteral(" the first letter after a pause of %1 s, key to screen, median of %2")
                     .arg(kLongPauseMs / 1000)
                     .arg(r.afterPause.size()),
          Median(r.afterPause), "ms");
    print(name + QStringLiteral(" the first letter after a pause of %1 s, key to screen, slowest of %2")
                     .arg(kLongPauseMs / 1000)
                     .arg(r.afterPause.size()),
          worst(r.afterPause), "ms");
    if (r.reportsLoads) {
        print(name + QStringLiteral(" preview loads at the start, to the first letter (1 expected)"), r.startLoads, "");
        QList<double> loads;
        for (int n : r.pauseLoads)
            loads << n;
        QStringList counts;
        for (int n : r.pauseLoads)
            counts << QString::number(n);
        std::printf("%s preview loads in each pause of %d s after a letter (1 expected): %s\n", qPrintable(name),
                    kLongPauseMs / 1000, qPrintable(counts.join(QLatin1Char(' '))));
        print(name + QStringLiteral(" preview loads in a pause of %1 s after a letter, most of %2")
                         .arg(kLongPauseMs / 1000)
                         .arg(loads.size()),
              worst(loads), "");
        print(name + QStringLiteral(" preview loads in a pause of %1 s after a letter, fewest of %2")
                         .arg(kLongPauseMs / 1000)
                         .arg(loads.size()),
              loads.isEmpty() ? 0.0 : *std::min_element(loads.cbegin(), loads.cend()), "");
    }
    std::printf("%s a letter alone, processor time of the tree until it rests: %s ms\n", qPrintable(name),
                qPrintable(each(r.letterCpuMs)));
    print(name + QStringLiteral(" a letter alone, processor time of the tree until it rests, median of %1")
                     .arg(r.letterCpuMs.size()),
          Median(r.letterCpuMs), "ms");
    print(name + QStringLiteral(" a letter alone, the tree busy from the key until it rests, median of %1")
                     .arg(r.letterBusyMs.size()),
          Median(r.letterBusyMs), "ms");
    if (r.reportsLoads) {
        QList<double> refreshes;
        for (int n : r.letterRefreshes)
            refreshes << n;
        print(name + QStringLiteral(" a letter alone, preview refreshes, most of %1").arg(refreshes.size()),
              worst(refreshes), "");
    }
    print(name + QStringLiteral(" the letter before each save, key to screen, slowest of %1").arg(r.saveLetters.size()),
          worst(r.saveLetters), "ms");
    const int n = int(r.saves.size());
    std::printf("%s saves, key to file replaced: %s ms\n", qPrintable(name), qPrintable(each(r.saves)));
    print(name + QStringLiteral(" save, key to file replaced, median of %1").arg(n), Median(r.saves), "ms");
    print(name + QStringLiteral(" save, key to file replaced, slowest of %1").arg(n), worst(r.saves), "ms");
    const TreeMemory &first = r.after.first();
    const TreeMemory &last = r.after.last();
    QStringList pss;
    for (const TreeMemory &m : r.after)
        pss << QString::number(m.pssMb, 'f', 0);
    std::printf("%s memory of the process tree after each save, %s (PSS summed): %s MB\n", qPrintable(name),
                e.preview() ? "once the preview's refresh has finished and the tree rests" : "once the tree rests",
                qPrintable(pss.join(QLatin1Char(' '))));
    print(name + QStringLiteral(" memory of the process tree before the first letter (PSS summed)"), r.before.pssMb, "MB");
    print(name + QStringLiteral(" memory of the process tree after save 1 (PSS summed)"), first.pssMb, "MB");
    print(name + QStringLiteral(" memory of the process tree after save %1 (PSS summed)").arg(n), last.pssMb, "MB");
    print(name + QStringLiteral(" memory after save %1 / after save 1 (PSS summed)").arg(n), last.pssMb / first.pssMb, "x", 2);
    print(name + QStringLiteral(" of that after save %1, the program's own process (PSS)").arg(n), r.ownPssMb, "MB");
    print(name + QStringLiteral(" memory of the process tree after save 1 (resident summed)"), first.rssMb, "MB");
    print(name + QStringLiteral(" memory of the process tree after save %1 (resident summed)").arg(n), last.rssMb, "MB");
    print(name + QStringLiteral(" memory after save %1 / after save 1 (resident summed)").arg(n), last.rssMb / first.rssMb,
          "x", 2);
    print(name + QStringLiteral(" processes in the tree"), last.processes, "");
    print(name + QStringLiteral(" quit at a second start, Ctrl+Q to the program's end"), r.quitMs, "ms");
    print(name + QStringLiteral(" quit at a second start, Ctrl+Q to the end of every process of the tree"), r.quitTreeMs, "ms");
}

// The memory of the process tree once the page is open and the window has
// the screen, and the quit's end, against the yardstick's in the same run.
void reportOpenAndQuitAgainst(const Editor &e, const Result &r, const Result &yard)
{
    PrintRatio(e.label + QStringLiteral(" / Kate, memory of the process tree once the page is open (PSS summed, at most 1.0)"),
               r.before.pssMb, yard.before.pssMb, 1.0);
    std::printf("%s memory of the process tree once the page is open: %.0f MB, Kate's %.0f MB (PSS summed)\n",
                qPrintable(e.label), r.before.pssMb, yard.before.pssMb);
    std::printf("%s quit, Ctrl+Q to the program's end: %.0f ms, Kate's %.0f ms\n", qPrintable(e.label), r.quitMs,
                yard.quitMs);
}

// A bare web view loading the page in a process of its own: what each load
// costs its tree until the tree rests, and how long the tree is busy.
struct BareLoads
{
    QList<double> cpuMs, busyMs;
};

BareLoads measureBareView(const QString &page, const QSize &size, int loads)
{
    BareLoads out;
    QTemporaryDir home;
    const QString copy = home.path() + QStringLiteral("/site/") + QFileInfo(page).fileName();
    QDir().mkpath(QFileInfo(copy).absolutePath());
    CopyPage(page, copy);
    QProcessEnvironment env = FreshHomeEnvironment(home.path());
    MakeHomeOf(usersToRun().constFirst(), home.path(), env);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--bare-view"), copy, QString::number(size.width()), QString::number(size.height())});
    auto said = [&p](const char *word, int limitMs) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < limitMs) {
            while (p.canReadLine()) {
                const QByteArray line = p.readLine().trimmed();
                if (line == word)
                    return true;
                if (line == "failed")
                    return false;
            }
            p.waitForReadyRead(50);
        }
        return false;
    };
    if (!p.waitForStarted() || !said("ready", 60000)) {
        std::printf("bare web view: did not start\n");
        p.kill();
        p.waitForFinished();
        return out;
    }
    const qint64 pid = p.processId();
    // The first load meets cold caches; the program's preview had shown the page before too.
    for (int i = 0; i <= loads; ++i) {
        const Rest rest = settle(pid, 60000);
        const double cpu = ProcessTreeCpuMs(pid);
        QElapsedTimer clock;
        clock.start();
        p.write("load\n");
        if (!said("finished", 120000)) {
            std::printf("bare web view: the page did not load within 120 s\n");
            break;
        }
        const Rest after = settle(pid, 120000, clock);
        if (i > 0) {
            out.cpuMs << after.cpuMs - cpu - rest.perSecondMs * after.sinceMs / 1000.0;
            out.busyMs << after.sinceMs;
        }
    }
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
    }
    return out;
}

// Processor time the program's own process (its threads, not its helper
// processes) has had so far, in ms, as the scheduler counts it (to the
// nanosecond): what the window's own work costs around one key.
double OwnProcessCpuMs(qint64 pid)
{
    double ns = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QLatin1Char('/') + thread + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            ns += stat.readAll().split(' ').value(0).toDouble();
    }
    return ns / 1e6;
}

// What a start is typed into, and when, from the launch.
struct Road
{
    bool pageIn = false;  // once the page came in: the preview loaded and the tree at rest
    QRect window;         // where the window stands; empty: the whole screen
    int clickAtMs = 0;    // the click into the text, at the earliest
    int firstAtMs = 0;    // the first letter, at the earliest
    int restMs = 0;       // from the Ctrl+Home after the click to the first letter, at the least
    int letters = 1;
    int gapMs = 0;        // from one letter's key to the next
    QString key = QStringLiteral("f");
    const RunAs *as = nullptr; // the bench's own user, its environment as it is, when none
};

// The letters typed into a page just opened on one start, each timed from
// its key to the screen; none when the start failed.
struct StartLetters
{
    QList<double> ms;
    QList<double> cpuMs;    // the program's own processor time from each key to the screen
    double atMs = 0;        // when the first key went, from the launch
    bool loadGoing = false; // the preview's first load had not finished by the first key
    bool previewLoaded = false; // the preview had loaded a page by the last key
};

StartLetters lettersOfAStart(const XScreen &x, const Editor &e, const QString &page, const Road &road)
{
    StartLetters out;
    QTemporaryDir home;
    QString copy;
    QProcessEnvironment env = PrepareHome(home, e, page, &copy);
    // As the bench's own user where the road names none (see measure).
    MakeHomeOf(road.as ? *road.as : usersToRun().constFirst(), home.path(), env);
    PreviewLog log;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    const RunAs as = road.as ? *road.as : RunAs();
    log.attach(p, [as] {
        if (as.ordinary && (::setgroups(0, nullptr) != 0 || ::setgid(as.gid) != 0 || ::setuid(as.uid) != 0))
            ::_exit(127);
    });
    QElapsedTimer launch;
    launch.start();
    p.start(e.program, e.arguments + QStringList{copy});
    const bool started = p.waitForStarted();
    log.started();
    if (!started) {
        std::printf("%s%s: cannot start %s\n", qPrintable(e.label), road.as ? qPrintable(QLatin1Char(' ') + road.as->label) : "",
                    qPrintable(e.program));
        return out;
    }
    const qint64 pid = p.processId();
    // The start is thrown away with what was typed: nothing to save or ask.
    auto end = [&](const char *why) {
        if (why)
            std::printf("%s%s: %s\n", qPrintable(e.label), road.as ? qPrintable(QLatin1Char(' ') + road.as->label) : "", why);
        for (qint64 member : ProcessTree(pid))
            ::kill(pid_t(member), SIGKILL);
        p.waitForFinished(5000);
    };
    auto sleepUntil = [&launch](qint64 ms) {
        QThread::msleep(ulong(qMax<qint64>(0, ms - launch.elapsed())));
    };
    unsigned long window = 0;
    if (road.pageIn) {
        QThread::msleep(3000);
        if (!settle(pid, 180000).quiet) {
            end("did not settle within 180 s of its start");
            return out;
        }
        QElapsedTimer t;
        t.start();
        while (e.preview() && log.finished() == 0 && t.elapsed() < 180000)
            QThread::msleep(20);
        window = x.mainWindow(pid, e.windowName);
    } else {
        while (!(window = x.mainWindow(pid, e.windowName)) && launch.elapsed() < 60000)
            QThread::msleep(20);
    }
    if (!window) {
        end("has no window");
        return out;
    }
    const QRect place = road.window.isEmpty() ? x.screen() : road.window;
    // Early on the program may still be placing its window as stored (the
    // main window comes after the splash window, and sets its own size as
    // it loads): the window takes its place again until it stays there, and
    // the caret goes to the page's start once it has. True when it moved.
    auto keepPlaced = [&] {
        const unsigned long now = x.mainWindow(pid, e.windowName);
        if (now)
            window = now;
        if (!now || x.geometry(now) == place)
            return false;
        x.place(now, place);
        QThread::msleep(300);
        x.key(QStringLiteral("ctrl+Home"));
        return true;
    };
    keepPlaced();
    for (int i = 0; i < 20 && !road.pageIn; ++i)
        if (!keepPlaced())
            break;
    x.key(QStringLiteral("ctrl+Home"));
    if (road.pageIn)
        settle(pid, 60000);
    // Early on the window may not show the text yet (the split view's window
    // is made anew for its preview) and other parts of it still change (the
    // toolbar's buttons, the preview): the caret is where something thin
    // blinks twice in a row. A loaded machine may take a while to show the
    // text: the caret is looked for until the click is due, 8 times at the
    // least.
    QRect line;
    auto findCaret = [&] {
        QRect before;
        line = QRect();
        for (int i = 0; (i < 8 || launch.elapsed() < road.clickAtMs) && (line.isEmpty() || line != before); ++i) {
            before = keepPlaced() ? QRect() : line;
            line = caretLine(x, x.geometry(window));
        }
        if (line != before)
            line = QRect();
        return !line.isEmpty();
    };
    // A click into the text where the caret blinks, as a person comes to the
    // page, then back to its start; the caret looked for again should the
    // window have moved meanwhile.
    bool found = findCaret();
    sleepUntil(road.clickAtMs);
    if (found && keepPlaced())
        found = findCaret();
    if (!found) {
        end("shows no blinking caret");
        return out;
    }
    x.click(QPoint(qMin(line.left() + 20, line.right()), line.center().y()));
    QThread::msleep(300);
    x.key(QStringLiteral("ctrl+Home"));
    QThread::msleep(ulong(road.restMs));
    sleepUntil(road.firstAtMs);
    out.atMs = double(launch.nsecsElapsed()) / 1e6;
    out.loadGoing = e.preview() && log.finished() == 0;
    for (int i = 0; i < road.letters; ++i) {
        if (i > 0)
            sleepUntil(qint64(out.atMs) + qint64(i) * road.gapMs);
        const double cpu = OwnProcessCpuMs(pid);
        const double ms = keyToScreen(x, road.key, line);
        if (ms < 0) {
            end("did not show a letter within 30 s of its key");
            out.ms.clear();
            return out;
        }
        out.ms << ms;
        out.cpuMs << OwnProcessCpuMs(pid) - cpu;
    }
    out.previewLoaded = log.finished() > 0;
    end(nullptr);
    return out;
}

// The first letter typed into a page just opened, each on a start of its own
// (a page's first edit comes once a start): typed once the page came in, or
// at a set time after the launch, whatever the program still does then (in
// the split view the preview's first load of a large page is still going).
constexpr int kFirstLetterStarts = 3;
int afterLaunchMs = 10000;

struct FirstLetters
{
    QList<double> pageIn, afterLaunch; // key to screen, one a start
    QList<double> afterLaunchAt;       // when that key went, from the launch
    QList<bool> afterLaunchLoading;    // the preview's first load was still going then
};

FirstLetters measureFirstLetters(const XScreen &x, const Editor &e, const QString &page, int starts)
{
    Road pageIn;
    pageIn.pageIn = true;
    pageIn.restMs = kLongPauseMs;
    Road afterLaunch;
    afterLaunch.firstAtMs = afterLaunchMs;
    FirstLetters out;
    for (int i = 0; i < starts; ++i) {
        const StartLetters in = lettersOfAStart(x, e, page, pageIn);
        if (!in.ms.isEmpty())
            out.pageIn << in.ms.first();
        const StartLetters early = lettersOfAStart(x, e, page, afterLaunch);
        if (!early.ms.isEmpty()) {
            out.afterLaunch << early.ms.first();
            out.afterLaunchAt << early.atMs / 1000.0;
            out.afterLaunchLoading << early.loadGoing;
        }
    }
    return out;
}

void reportFirstLetters(const Editor &e, const QString &page, const FirstLetters &f)
{
    const QString name = e.label + QLatin1Char(' ') + QFileInfo(page).fileName();
    const QString pageIn = QStringLiteral(" the first letter after the page came in (a click, Ctrl+Home, %1 s of rest), key to screen")
                               .arg(kLongPauseMs / 1000);
    std::printf("%s%s, each start: %s ms\n", qPrintable(name), qPrintable(pageIn), qPrintable(each(f.pageIn)));
    print(name + pageIn + QStringLiteral(", median of %1").arg(f.pageIn.size()), Median(f.pageIn), "ms");
    print(name + pageIn + QStringLiteral(", slowest of %1").arg(f.pageIn.size()), worst(f.pageIn), "ms");
    const QString early = QStringLiteral(" the first letter %1 s after the launch, key to screen").arg(afterLaunchMs / 1000.0);
    // The starts whose preview was still in its first load are marked *.
    QStringList at;
    for (qsizetype i = 0; i < f.afterLaunchAt.size(); ++i)
        at << QString::number(f.afterLaunchAt[i], 'f', 1) + (e.preview() && f.afterLaunchLoading[i] ? "*" : "");
    std::printf("%s%s, each start: %s ms (typed %s s after the launch)\n", qPrintable(name), qPrintable(early),
                qPrintable(each(f.afterLaunch)), qPrintable(at.join(QLatin1Char(' '))));
    print(name + early + QStringLiteral(", median of %1").arg(f.afterLaunch.size()), Median(f.afterLaunch), "ms");
    print(name + early + QStringLiteral(", slowest of %1").arg(f.afterLaunch.size()), worst(f.afterLaunch), "ms");
    if (e.preview())
        std::printf("%s the preview's first load was still going at that letter in %d of %d starts\n", qPrintable(name),
                    int(f.afterLaunchLoading.count(true)), int(f.afterLaunch.size()));
}

// One editor's first letters against another's, slowest against slowest;
// each side is counted at floorMs at least (a letter faster than that is
// as good as at once).
void compareFirstLetters(const QString &what, const FirstLetters &a, const FirstLetters &b, double floorMs,
                         const QString &goal)
{
    PrintRatio(what + QStringLiteral(", the first letter after the page came in, slowest / slowest") + goal,
               worst(a.pageIn), worst(b.pageIn), floorMs);
    PrintRatio(what + QStringLiteral(", the first letter %1 s after the launch, slowest / slowest").arg(afterLaunchMs / 1000.0) + goal,
               worst(a.afterLaunch), worst(b.afterLaunch), floorMs);
}

// The letters of a person who opens a large page and starts on it: the
// window at a person's size, a click into the source 20 s after the launch,
// Ctrl+Home, 8 s of rest, then three letters 8 s apart, each timed from its
// key to the screen. What counts is the slowest letter of each start.
const QRect kStartWindow(0, 0, 1300, 900);
constexpr int kStartClickMs = 20000;
constexpr int kStartLetters = 3;

Road startRoad(const RunAs &as)
{
    Road road;
    road.window = kStartWindow;
    road.clickAtMs = kStartClickMs;
    road.restMs = kLongPauseMs;
    road.letters = kStartLetters;
    road.gapMs = kLongPauseMs;
    road.key = QStringLiteral("shift+w");
    road.as = &as;
    return road;
}

QString startRoadText()
{
    return QStringLiteral(" %1 letters %2 s apart, from a click %3 s after the launch, Ctrl+Home and %2 s of rest, window %4x%5")
        .arg(kStartLetters)
        .arg(kLongPauseMs / 1000)
        .arg(kStartClickMs / 1000)
        .arg(kStartWindow.width())
        .arg(kStartWindow.height());
}

void reportStartLetters(const Editor &e, const QString &page, const RunAs &as, const QList<StartLetters> &starts)
{
    const QString name = e.label + QLatin1Char(' ') + QFileInfo(page).fileName() + startRoadText() + QStringLiteral(", ")
        + as.label;
    QStringList each, cpu;
    QList<double> slowest, allCpu;
    int previewLoaded = 0;
    for (const StartLetters &s : starts) {
        each << ::each(s.ms);
        cpu << ::each(s.cpuMs);
        slowest << worst(s.ms);
        allCpu += s.cpuMs;
        previewLoaded += s.previewLoaded;
    }
    std::printf("%s, key to screen, each start: %s ms\n", qPrintable(name), qPrintable(each.join(QStringLiteral(" | "))));
    std::printf("%s, the program's own processor time from the key to the screen, each start: %s ms\n", qPrintable(name),
                qPrintable(cpu.join(QStringLiteral(" | "))));
    print(name + QStringLiteral(", the program's own processor time from the key to the screen, median of %1").arg(allCpu.size()),
          Median(allCpu), "ms", 1);
    print(name + QStringLiteral(", the slowest letter of a start, median of %1").arg(slowest.size()), Median(slowest), "ms");
    print(name + QStringLiteral(", the slowest letter of %1 starts").arg(slowest.size()), worst(slowest), "ms");
    if (e.preview())
        std::printf("%s, the preview had loaded the page by the last letter in %d of %d starts\n", qPrintable(name),
                    previewLoaded, int(starts.size()));
}

} // namespace

int main(int argc, char *argv[])
{
    if (IsBareViewChild(argc, argv))
        return BareViewMain(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    int rounds = 6;
    int pauseMs = 200;
    QStringList modes{QStringLiteral("Split"), QStringLiteral("HTML")};
    bool yardstick = true;
    int starts = kFirstLetterStarts;
    bool firstLettersOnly = false;
    bool startLettersOnly = false;
    QString onlyUser;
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
        else if (args[i] == QLatin1String("--starts"))
            starts = qMax(1, args.value(++i).toInt());
        else if (args[i] == QLatin1String("--first-letters-only"))
            firstLettersOnly = true;
        else if (args[i] == QLatin1String("--start-letters-only"))
            startLettersOnly = true;
        else if (args[i] == QLatin1String("--as"))
            onlyUser = args.value(++i);
        else if (args[i] == QLatin1String("--after-launch"))
            afterLaunchMs = qMax(0, int(args.value(++i).toDouble() * 1000));
        else
            positional << args[i];
    }
    if (positional.size() < 2) {
        std::fprintf(stderr, "usage: bench_window TARNEL PAGE [--rounds N] [--pause MS] [--modes Split,HTML] [--no-yardstick] [--rest PERCENT] [--starts N] [--first-letters-only] [--start-letters-only] [--as root|ordinary] [--after-launch S]\n");
        return 2;
    }
    const QString tarnel = QFileInfo(positional[0]).absoluteFilePath();
    const QString page = positional[1];
    std::printf("== window, measured from outside (keys through XTest; letters typed with pauses, %d rounds; "
                "%d saves, a letter then Ctrl+S %d ms later)\n",
                kTypingRounds, rounds, pauseMs);
    const XScreen x;
    if (!x.ok()) {
        std::printf("skipped: needs an X display with the XTest extension\n");
        return 0;
    }

    // What the timing itself costs: the same keys and the same polling, to a
    // window that answers at once.
    QTemporaryDir scratch;
    const Floors floors = MeasureFloors(x, scratch.filePath(QStringLiteral("floor.txt")), 20);
    print(QStringLiteral("floor: a key to a bare X window's pixels on screen, median of %1").arg(floors.keyToScreen.size()),
          Median(floors.keyToScreen), "ms", 2);
    print(QStringLiteral("floor: a key to a bare X window's pixels on screen, slowest of %1").arg(floors.keyToScreen.size()),
          worst(floors.keyToScreen), "ms", 2);
    print(QStringLiteral("floor: a key to a file a bare X window replaced, median of %1").arg(floors.keyToFile.size()),
          Median(floors.keyToFile), "ms", 2);
    print(QStringLiteral("floor: a key to a file a bare X window replaced, slowest of %1").arg(floors.keyToFile.size()),
          worst(floors.keyToFile), "ms", 2);

    QList<Editor> editors;
    for (const QString &mode : modes)
        editors << Editor{QStringLiteral("Tarnel (%1 view)").arg(mode == QLatin1String("HTML") ? QStringLiteral("source") : mode.toLower()),
                          tarnel, {}, QStringLiteral("Tarnel"), mode};
    const QString kate = QStandardPaths::findExecutable(QStringLiteral("kate"));
    if (yardstick && !kate.isEmpty())
        editors << Editor{QStringLiteral("Kate"), kate, {QStringLiteral("-n")}, QStringLiteral("Kate"), QString()};
    else if (yardstick)
        std::printf("Kate is not installed: Tarnel is measured alone\n");

    // The first letter typed into a page just opened, each editor started
    // afresh for each, the split view against the source view and Kate.
    auto firstLetterFigures = [&] {
        QList<QPair<Editor, FirstLetters>> firsts;
        for (const Editor &e : editors) {
            firsts.append({e, measureFirstLetters(x, e, page, starts)});
            reportFirstLetters(e, page, firsts.last().second);
        }
        auto of = [&firsts](auto pred) -> const FirstLetters * {
            for (const auto &[e, f] : firsts)
                if (pred(e) && !f.pageIn.isEmpty() && !f.afterLaunch.isEmpty())
                    return &f;
            return nullptr;
        };
        const FirstLetters *split = of([](const Editor &e) { return e.mode == QLatin1String("Split"); });
        const FirstLetters *source = of([](const Editor &e) { return e.mode == QLatin1String("HTML"); });
        const FirstLetters *kate = of([](const Editor &e) { return e.mode.isEmpty(); });
        if (split && source)
            compareFirstLetters(QStringLiteral("Tarnel split view / source view (counted at 20 ms at least)"), *split,
                                *source, 20, QStringLiteral(" (at most 1.5)"));
        for (const auto &[e, f] : firsts)
            if (kate && !e.mode.isEmpty())
                compareFirstLetters(e.label + QStringLiteral(" / Kate"), f, *kate, 0, QString());
    };
    // The letters of a person who opens the page and starts on it, the
    // program run as each user: the split view's slowest letter against the
    // source view's. The views take turns start by start, so that what else
    // the machine does meanwhile weighs on both alike.
    auto startLetterFigures = [&] {
        QList<Editor> views;
        for (const Editor &e : editors)
            if (!e.mode.isEmpty())
                views << e;
        QList<RunAs> users = usersToRun();
        if (users.size() > 1 && !onlyUser.isEmpty())
            users.removeIf([&onlyUser](const RunAs &as) { return as.ordinary != (onlyUser == QLatin1String("ordinary")); });
        QList<QList<QList<StartLetters>>> got(users.size(), QList<QList<StartLetters>>(views.size()));
        for (int i = 0; i < starts; ++i)
            for (qsizetype u = 0; u < users.size(); ++u)
                for (qsizetype v = 0; v < views.size(); ++v) {
                    const StartLetters s = lettersOfAStart(x, views[v], page, startRoad(users[u]));
                    if (!s.ms.isEmpty())
                        got[u][v] << s;
                }
        for (qsizetype u = 0; u < users.size(); ++u) {
            const QList<double> *split = nullptr, *source = nullptr;
            QList<QList<double>> slowest(views.size());
            for (qsizetype v = 0; v < views.size(); ++v) {
                reportStartLetters(views[v], page, users[u], got[u][v]);
                for (const StartLetters &s : got[u][v])
                    slowest[v] << worst(s.ms);
                if (slowest[v].isEmpty())
                    continue;
                if (views[v].mode == QLatin1String("Split"))
                    split = &slowest[v];
                else if (views[v].mode == QLatin1String("HTML"))
                    source = &slowest[v];
            }
            if (!split || !source)
                continue;
            const QString what = QStringLiteral("Tarnel split view / source view (counted at 20 ms at least),") + startRoadText()
                + QStringLiteral(", ") + users[u].label + QStringLiteral(", the slowest letter of each start");
            PrintRatio(what + QStringLiteral(", median / median"), Median(*split), Median(*source), 20);
            PrintRatio(what + QStringLiteral(", slowest / slowest (at most 1.5)"), worst(*split), worst(*source), 20);
        }
    };
    if (firstLettersOnly) {
        firstLetterFigures();
        return 0;
    }
    if (startLettersOnly) {
        startLetterFigures();
        return 0;
    }

    std::printf("memory, letters, saves and quits: each program run %s\n", qPrintable(usersToRun().constFirst().label));
    QList<QPair<Editor, Result>> results;
    for (const Editor &e : editors) {
        const Result r = measure(x, e, page, rounds, pauseMs);
        if (r.ok) {
            report(e, page, r);
            results.append({e, r});
        }
    }
    auto find = [&results](auto pred) {
        return std::find_if(results.cbegin(), results.cend(), [&pred](const auto &res) { return pred(res.first); });
    };
    const auto split = find([](const Editor &e) { return e.mode == QLatin1String("Split"); });
    const auto source = find([](const Editor &e) { return e.mode == QLatin1String("HTML"); });
    const auto yard = find([](const Editor &e) { return e.mode.isEmpty(); });

    // The split view's keys against the source view's, the same key of the same script.
    if (split != results.cend() && source != results.cend()) {
        const QList<double> s = keyMedians(split->second), h = keyMedians(source->second);
        double ratio = 0;
        for (qsizetype k = 0; k < qMin(s.size(), h.size()); ++k)
            ratio = qMax(ratio, RatioOver(s[k], h[k]));
        print(QStringLiteral("Tarnel split view / source view, a letter to the screen, the same key (each key's median), largest"),
              ratio, "x", 2);
        PrintRatio(QStringLiteral("Tarnel split view / source view, a letter to the screen, slowest key / slowest key"),
                   worst(s), worst(h));
        PrintRatio(QStringLiteral("Tarnel split view / source view, the first letter after a pause of %1 s, median / median")
                       .arg(kLongPauseMs / 1000),
                   Median(split->second.afterPause), Median(source->second.afterPause));
        PrintRatio(QStringLiteral("Tarnel split view / source view, the first letter after a pause of %1 s, slowest / slowest"
                                  " (at most 1.5)")
                       .arg(kLongPauseMs / 1000),
                   worst(split->second.afterPause), worst(source->second.afterPause));
    }
    // A refresh of the preview against a bare web view loading the same page.
    if (split != results.cend()) {
        const QSize size = split->second.previewSize.isValid() ? split->second.previewSize : x.screen().size() / 2;
        const BareLoads bare = measureBareView(page, size, 3);
        if (!bare.cpuMs.isEmpty()) {
            const QString what = QStringLiteral("a bare web view of %1x%2 loading %3 again")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(QFileInfo(page).fileName());
            print(what + QStringLiteral(", processor time of its tree until it rests, median of %1").arg(bare.cpuMs.size()),
                  Median(bare.cpuMs), "ms");
            print(what + QStringLiteral(", busy until it rests, median of %1").arg(bare.busyMs.size()), Median(bare.busyMs),
                  "ms");
            PrintRatio(QStringLiteral("Tarnel split view, a letter alone / a bare web view's load, processor time"),
                       Median(split->second.letterCpuMs), Median(bare.cpuMs), 1.0);
            PrintRatio(QStringLiteral("Tarnel split view, a letter alone / a bare web view's load, busy"),
                       Median(split->second.letterBusyMs), Median(bare.busyMs), 1.0);
        }
    }
    // Each of Tarnel's figures against the yardstick's, from this same run.
    if (yard != results.cend())
        for (const auto &[e, r] : results) {
            if (e.mode.isEmpty())
                continue;
            QList<double> mine, kates;
            for (const QList<double> &round : r.typing)
                mine += round;
            for (const QList<double> &round : yard->second.typing)
                kates += round;
            print(e.label + QStringLiteral(" / Kate, a letter to the screen, median"), Median(mine) / Median(kates), "x", 2);
            print(e.label + QStringLiteral(" / Kate, a letter to the screen, slowest"), worst(mine) / worst(kates), "x", 2);
            print(e.label + QStringLiteral(" / Kate, save median"), Median(r.saves) / Median(yard->second.saves), "x", 2);
            reportOpenAndQuitAgainst(e, r, yard->second);
            print(e.label + QStringLiteral(" / Kate, quit after %1 saves, to the program's end").arg(r.saves.size()),
                  r.quitMs / yard->second.quitMs, "x", 2);
            print(e.label + QStringLiteral(" / Kate, quit after %1 saves, to the end of every process of the tree%2")
                      .arg(r.saves.size())
                      .arg(e.preview() ? QStringLiteral(" (at most 0.5)") : QString()),
                  r.quitTreeMs / yard->second.quitTreeMs, "x", 2);
        }
    firstLetterFigures();
    startLetterFigures();
    return 0;
}
