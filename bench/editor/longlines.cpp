/*
 * Builds a page of real HTML text at 4 MB and at 20 MB, writes it to a temporary folder once in
 * its own lines and once with the line breaks turned to blanks, and measures an editor on both.
 * benchLongLines() drives it: measure() opens each file in fresh editors and replays keys and
 * commands in the last one, and compare() prints the two sets of figures side by side with the
 * targets. Times come from running the event loop by hand after each step, so repaints are part of
 * them. Memory is read as growth over an empty editor already on screen, after freed heap has been
 * handed back. It needs a running QApplication.
 */
#include "longlines.h"

#include "common/figures.h"
#include "document/codehighlight.h"
#include "document/documentglobals.h"
#include "platform/atomicfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMap>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr double KeyTargetMs = 50;   // each key shows within this, 99th percentile
// The highest ratio that still counts as met: whole-text open time of the one-line page against
// the ordinary page's.
constexpr double OpenTargetRatio = 1.5;

// Resident memory of this process in kB, 0 when it cannot be read. A line such as "VmRSS:   51200
// kB" loses its six-character label, is trimmed and split at blanks, which leaves "51200".
long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// Hands freed heap pages back to the system, so that a reading of rssKb() shows what the editor
// holds and not what the allocator keeps for reuse. Without glibc it does nothing, and the memory
// figures then include such leftovers.
void trim()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Nearest-rank quantile, sorted in a copy so the caller's list keeps its order. Three values at
// 0.5 give index 0.5 * 2 + 0.5 = 1.5, cut to 1, the middle one; 180 values at 0.99 give index 177,
// the third largest. An empty list gives 0.
double quantile(QList<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[qMin<qsizetype>(v.size() - 1, qsizetype(p * double(v.size() - 1) + 0.5))];
}

// The first bytes of data up to size, cut where a UTF-8 character begins.
QByteArray cut(const QByteArray &data, qsizetype size)
{
    qsizetype n = qMin(size, data.size());
    // Bytes of the form 10xxxxxx continue a character, so the cut steps back until data[n] starts
    // one. The n < data.size() test also keeps data[n] in range when nothing is cut off.
    while (n > 0 && n < data.size() && (uchar(data[n]) & 0xC0) == 0x80)
        --n;
    return data.left(n);
}

// The pages one after another until size bytes: the ordinary page as it is,
// and the same bytes as one line (each line break a blank).
QByteArray ordinaryPage(const QList<QByteArray> &pages, qsizetype size)
{
    QByteArray out;
    // The size is tested only after a full round of the pages, so out overshoots and is cut: pages
    // of 3 MB together go in twice for 4 MB, then lose 2 MB.
    while (out.size() < size)
        for (const QByteArray &p : pages)
            out += p;
    return cut(out, size);
}

// Swaps byte for byte, CRLF becoming two blanks, so the length stays that of the ordinary page and
// both can be measured against one size. UTF-8 stays valid, as neither byte occurs inside a longer
// character.
QByteArray oneLine(QByteArray page)
{
    for (char &c : page)
        if (c == '\n' || c == '\r')
            c = ' ';
    return page;
}

// Sends a key press and its release, then lets the editor paint it.
void key(QWidget *w, int k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, m, text);
    // sendEvent() returns once the widget has handled the event; only the repaint it asks for
    // waits for processEvents() below.
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, m, text);
    QCoreApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
}

// Keeps the event loop turning for at least ms instead of sleeping, so the editor's timers fire
// here, outside the timed steps.
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// What measure() learns of one page. The open times are medians of three runs and longestPause is
// the worst of them; the memory ratios and ops come from the last run.
struct Figures
{
    double firstScreen = 0, whole = 0;  // open, median
    double longestPause = 0;            // of the event loop while the page went in
    double held = 0;                    // memory after load / page size
    double heldEditing = 0;             // after the keys and commands / page size
    double heldRested = 0;              // the same once the editor rested 2.5 s
    // The description is the key: compare() looks up the ordinary page's samples by the same text,
    // and the map's sorting sets the order of the printed lines.
    QMap<QString, QList<double>> ops;   // ms per key or command
};

// Shows and paints the empty editor before any reading, so that the cost of the window itself is
// in neither the open time nor the memory growth.
void prepare(CodeHighlight &ed)
{
    ed.resize(1000, 700);
    ed.setMargin(250000);  // no wrapping: the program's default
    ed.show();
    ed.setLanguage(3);
    QCoreApplication::processEvents();
}

// Opens the page three times (a fresh editor each time) and works in the last.
Figures measure(const QString &path, qsizetype bytes)
{
    Figures f;
    LargeFileLimit = 20000;
    QList<double> first, whole;
    for (int run = 0; run < 3; ++run) {
        // Returns what the previous run's editor freed before the next baseline is taken;
        // otherwise the new editor could reuse those pages and its growth would read too low.
        trim();
        auto *ed = new CodeHighlight;
        prepare(*ed);
        trim();
        const long before = rssKb();
        // The event loop's longest pause while the page goes in: the window
        // answers in between.
        QElapsedTimer gap;
        double longest = 0;
        QTimer ticker;
        ticker.setInterval(5);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            // The time between two ticks is the pause: about 5 ms when the loop is free, about 80
            // ms when one turn blocks it that long.
            longest = qMax(longest, double(gap.nsecsElapsed()) / 1e6);
            gap.restart();
        });
        QElapsedTimer t;
        t.start();
        gap.start();
        ticker.start();
        ed->LoadFile(path);
        QCoreApplication::processEvents();
        // The clock is not restarted here, so the whole-text time below includes the first screen.
        first << double(t.nsecsElapsed()) / 1e6;
        while (ed->Loading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        whole << double(t.nsecsElapsed()) / 1e6;
        ticker.stop();
        // Counts the stretch since the last tick, which no further tick would report once the
        // ticker has stopped.
        longest = qMax(longest, double(gap.nsecsElapsed()) / 1e6);
        f.longestPause = qMax(f.longestPause, longest);
        settle(50);
        trim();
        // Growth in kB turned to bytes over the page size: 12000 kB more for a 4,000,000 byte page
        // gives 3.07.
        f.held = double(rssKb() - before) * 1024.0 / double(bytes);
        if (run < 2) {
            delete ed;
            continue;
        }

        // Keys and commands at a tenth, the middle and nine tenths of the text.
        QWidget *rich = ed->richControl();
        rich->setFocus();
        const qsizetype length = ed->TextLength();
        // Taken once, before any edit, so all three rounds return to the same offsets although the
        // text changes under them.
        const qsizetype places[3] = {length / 10, length / 2, length * 9 / 10};
        // Runs the event loop inside the measured time, so a command's repaint counts. Calls with
        // the same description add to one list.
        auto timed = [&](const QString &what, const std::function<void()> &work) {
            QElapsedTimer k;
            k.start();
            work();
            QCoreApplication::processEvents();
            f.ops[what] << double(k.nsecsElapsed()) / 1e6;
        };
        for (int round = 0; round < 3; ++round) {
            for (qsizetype at : places) {
                ed->setSelStart(at);
                // The cast is unchecked and relies on richControl() being a QPlainTextEdit.
                // Scrolling to the place happens before the clock starts.
                static_cast<QPlainTextEdit *>(rich)->ensureCursorVisible();
                QCoreApplication::processEvents();
                for (int i = 0; i < 20; ++i) {
                    const bool blank = i % 4 == 3;
                    timed(QStringLiteral("typed key"), [&] {
                        key(rich, blank ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier,
                            blank ? QStringLiteral(" ") : QStringLiteral("a"));
                    });
                    settle(7);  // the snapshot timer runs between keys
                }
                for (int i = 0; i < 5; ++i) {
                    timed(QStringLiteral("Backspace"), [&] { key(rich, Qt::Key_Backspace); });
                    timed(QStringLiteral("Delete"), [&] { key(rich, Qt::Key_Delete); });
                    settle(7);
                }
                for (int i = 0; i < 5; ++i) {
                    timed(QStringLiteral("caret moved (arrows, Home, End)"), [&] { key(rich, Qt::Key_Left); });
                    timed(QStringLiteral("caret moved (arrows, Home, End)"), [&] { key(rich, Qt::Key_Down); });
                    timed(QStringLiteral("caret moved (arrows, Home, End)"), [&] { key(rich, Qt::Key_Right); });
                    timed(QStringLiteral("caret moved (arrows, Home, End)"), [&] { key(rich, Qt::Key_Up); });
                }
                timed(QStringLiteral("caret moved (arrows, Home, End)"), [&] { key(rich, Qt::Key_End); });
                timed(QStringLiteral("caret moved (arrows, Home, End)"), [&] { key(rich, Qt::Key_Home); });
                for (int i = 0; i < 10; ++i)
                    timed(QStringLiteral("selecting (Shift+Right)"),
                          [&] { key(rich, Qt::Key_Right, Qt::ShiftModifier); });
                for (int i = 0; i < 5; ++i) {
                    timed(QStringLiteral("Find next"),
                          [&] { ed->Search(QStringLiteral("href"), ed->SelStart() + 1); });
                    timed(QStringLiteral("Replace"), [&] { ed->setSelText(QStringLiteral("HREF")); });
                }
                settle(7);
                // Fewer steps are redone than undone, so Redo has something to bring back on each
                // call.
                for (int i = 0; i < 5; ++i)
                    timed(QStringLiteral("Undo"), [&] { ed->Undo(); });
                for (int i = 0; i < 3; ++i)
                    timed(QStringLiteral("Redo"), [&] { ed->Redo(); });
            }
        }
        // What the editor holds while a person works in the page: the text it
        // keeps whole for Undo is let go only after a while without edits.
        settle(50);
        trim();
        f.heldEditing = double(rssKb() - before) * 1024.0 / double(bytes);
        settle(2500);
        trim();
        f.heldRested = double(rssKb() - before) * 1024.0 / double(bytes);
        QTemporaryDir dir;
        // Saves come after the last memory reading, so what they allocate is not in heldRested.
        for (int i = 0; i < 3; ++i)
            timed(QStringLiteral("Save"), [&] { ed->SaveFile(dir.path() + "/saved.html"); });
        delete ed;
    }
    f.firstScreen = quantile(first, 0.5);
    f.whole = quantile(whole, 0.5);
    return f;
}

void compare(const QString &size, const Figures &line, const Figures &ordinary)
{
    auto verdict = [](bool met) { return met ? "met" : "missed"; };
    const double ratio = RatioOver(line.whole, ordinary.whole);
    std::printf("%s one line: open to the first screen median of 3: %.0f ms (ordinary lines: %.0f ms)\n",
                qPrintable(size), line.firstScreen, ordinary.firstScreen);
    std::printf("%s one line: open to the whole text median of 3: %.0f ms (ordinary lines: %.0f ms; "
                "%.2fx, target %.1fx: %s)\n",
                qPrintable(size), line.whole, ordinary.whole, ratio, OpenTargetRatio,
                verdict(ratio <= OpenTargetRatio));
    std::printf("%s one line: longest pause of the event loop while opening: %.0f ms (ordinary lines: %.0f ms)\n",
                qPrintable(size), line.longestPause, ordinary.longestPause);
    std::printf("%s one line: memory held after load / page size: %.2f x (ordinary lines: %.2f x)\n",
                qPrintable(size), line.held, ordinary.held);
    std::printf("%s one line: memory held after the keys and commands / page size: %.2f x (ordinary lines: %.2f x)\n",
                qPrintable(size), line.heldEditing, ordinary.heldEditing);
    std::printf("%s one line: memory held once the editor rested 2.5 s / page size: %.2f x (ordinary lines: %.2f x)\n",
                qPrintable(size), line.heldRested, ordinary.heldRested);
    QList<double> allLine, allOrdinary;
    for (auto it = line.ops.begin(); it != line.ops.end(); ++it) {
        // value() returns a temporary, which the const reference keeps alive for this turn of the
        // loop. An operation the ordinary page lacks gives an empty list, printed as 0.
        const QList<double> &o = ordinary.ops.value(it.key());
        std::printf("%s one line: %s median %.2f ms, 99th percentile %.2f ms (ordinary lines: %.2f ms, %.2f ms)\n",
                    qPrintable(size), qPrintable(it.key()), quantile(it.value(), 0.5),
                    quantile(it.value(), 0.99), quantile(o, 0.5), quantile(o, 0.99));
        // Saving writes a file, so it is printed above but kept out of the pool held to the key
        // target.
        if (it.key() != QLatin1String("Save")) {
            allLine += it.value();
            allOrdinary += o;
        }
    }
    // Nine visits of 80 steps make 720 samples; the quantile picks index 712, so the target is met
    // while at most seven steps take longer than KeyTargetMs.
    const double p99 = quantile(allLine, 0.99);
    std::printf("%s one line: every key and command but Save, 99th percentile %.2f ms (ordinary lines: "
                "%.2f ms; target %.0f ms: %s)\n",
                qPrintable(size), p99, quantile(allOrdinary, 0.99), KeyTargetMs,
                verdict(p99 <= KeyTargetMs));
    std::fflush(stdout);
}

} // namespace

void benchLongLines(const QStringList &paths)
{
    QList<QByteArray> pages;
    for (const QString &p : paths) {
        QFile f(p);
        if (f.open(QIODevice::ReadOnly))
            pages << f.readAll();
    }
    // Files that cannot be opened are passed over; with none left there is nothing to build a page
    // from.
    if (pages.isEmpty())
        return;
    QTemporaryDir dir;
    for (qsizetype mb : {4, 20}) {
        const QByteArray ordinary = ordinaryPage(pages, mb * 1000 * 1000);
        const QString size = QStringLiteral("%1 MB").arg(mb);
        std::printf("== %s page of one line (the lines of %s joined) beside the same bytes in lines\n",
                    qPrintable(size), qPrintable(QFileInfo(paths.value(0)).fileName()));
        std::fflush(stdout);
        const QString linePath = dir.filePath(QStringLiteral("line%1.html").arg(mb));
        const QString ordinaryPath = dir.filePath(QStringLiteral("lines%1.html").arg(mb));
        // If either page cannot be written the whole benchmark ends, the larger size included,
        // since a figure without its counterpart compares nothing.
        if (!AtomicFile::writeWhole(linePath, Expected::ownFolder(), oneLine(ordinary))
            || !AtomicFile::writeWhole(ordinaryPath, Expected::ownFolder(), ordinary)) {
            std::printf("cannot write the pages to measure\n");
            return;
        }
        // The ordinary page goes first, so one-time start-up work of the process falls on its
        // first open, not on the one-line page's.
        const Figures o = measure(ordinaryPath, ordinary.size());
        const Figures l = measure(linePath, ordinary.size());
        compare(size, l, o);
    }
}
