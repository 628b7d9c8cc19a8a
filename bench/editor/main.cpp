// Source editor benchmark: load, colour, type, undo and save a large real page, printing one figure per line.
#include "common/processtree.h"
#include "longlines.h"

#include "app/frmmain.h"
#include "app/startup.h"
#include "commands/frmsearchresults.h"
#include "composition.h"
#include "document/codehighlight.h"
#include "document/firstscreenprobe.h"
#include "document/frmdocument.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

// This process's memory now and at its peak, in MB.
double residentMb() { return ProcessRssMb(QCoreApplication::applicationPid()); }
double peakMb() { return ProcessPeakMb(QCoreApplication::applicationPid()); }

double percentile(QList<double> v, double p)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype i = qMin<qsizetype>(v.size() - 1, qsizetype(p * double(v.size() - 1) + 0.5));
    return v[i];
}

void print(const QString &name, double value, const char *unit, int decimals = 2)
{
    std::printf("%s: %.*f %s\n", qPrintable(name), decimals, value, unit);
    std::fflush(stdout);
}

void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Runs the event loop until the editor has every line of its file.
void untilLoaded(CodeHighlight &ed)
{
    while (ed.Loading())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void key(QWidget *w, int k, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

void benchFile(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const double mb = double(QFileInfo(path).size()) / 1e6;
    std::printf("== %s (%.2f MB)\n", qPrintable(path), mb);

    CodeHighlight ed;
    ed.resize(1000, 700);
    ed.setMargin(250000);  // no wrapping: the program's default
    ed.show();
    ed.setLanguage(3);
    QCoreApplication::processEvents();
    const double rssBefore = residentMb();  // an empty editor on screen

    // As the program runs: texts over the large-file limit load uncoloured.
    LargeFileLimit = 20000;
    QElapsedTimer t;
    t.start();
    if (!ed.LoadFile(path)) {
        std::printf("cannot read %s\n", qPrintable(path));
        return;
    }
    QCoreApplication::processEvents();  // the first screen painted
    print(name + " LoadFile to the first screen", double(t.nsecsElapsed()) / 1e6, "ms");
    untilLoaded(ed);
    const double loadMs = double(t.nsecsElapsed()) / 1e6;
    print(name + " LoadFile to the whole text", loadMs, "ms");
    print(name + " LoadFile per MB", loadMs / mb, "ms/MB");
    const double rssAfter = residentMb();
    const double peak = peakMb();
    print(name + " memory held after load", (rssAfter - rssBefore), "MB");
    print(name + " memory held after load / file size", (rssAfter - rssBefore) / mb,
          "x");
    print(name + " peak memory during load", (peak - rssBefore), "MB");
    print(name + " peak memory during load / file size", (peak - rssBefore) / mb,
          "x");
    print(name + " lines", ed.LineCount(), "lines", 0);

    // Saving as the program does a page over the colouring limit: uncoloured.
    {
        QTemporaryDir out;
        QList<double> saves;
        for (int i = 0; i < 5; ++i) {
            t.restart();
            ed.SaveFile(out.path() + "/uncoloured.html");
            saves << double(t.nsecsElapsed()) / 1e6;
        }
        print(name + " SaveFile uncoloured median of 5", percentile(saves, 0.5), "ms");
        // As a person saves: a letter typed since the last save, each time.
        QList<double> afterKey;
        for (int i = 0; i < 5; ++i) {
            key(ed.richControl(), Qt::Key_A, QStringLiteral("a"));
            QCoreApplication::processEvents();
            t.restart();
            ed.SaveFile(out.path() + "/uncoloured.html");
            afterKey << double(t.nsecsElapsed()) / 1e6;
        }
        print(name + " a letter then SaveFile uncoloured median of 5", percentile(afterKey, 0.5), "ms");
    }

    // The first load in a process pays for start-up work too: time a few more
    // loads into fresh editors and give the median of all.
    {
        QList<double> loads{loadMs};
        QList<double> firstKeys;
        for (int i = 0; i < 4; ++i) {
            CodeHighlight again;
            again.resize(1000, 700);
            again.setMargin(250000);
            again.show();
            again.setLanguage(3);
            QCoreApplication::processEvents();
            t.restart();
            again.LoadFile(path);
            QCoreApplication::processEvents();
            untilLoaded(again);
            loads.append(double(t.nsecsElapsed()) / 1e6);
            // The person's first key on the page just opened, at its end.
            settle(20);
            QWidget *rich = again.richControl();
            rich->setFocus();
            t.restart();
            key(rich, Qt::Key_A, QStringLiteral("a"));
            QCoreApplication::processEvents();  // repaint
            firstKeys.append(double(t.nsecsElapsed()) / 1e6);
        }
        const double median = percentile(loads, 0.5);
        print(name + " LoadFile median of 5", median, "ms");
        print(name + " LoadFile median per MB", median / mb, "ms/MB");
        print(name + " the first key after a load median of 4", percentile(firstKeys, 0.5), "ms", 3);
        print(name + " the first key after a load slowest of 4", percentile(firstKeys, 1.0), "ms", 3);
    }

    // Colouring the whole text: the engine alone, then with the formats applied.
    LargeFileLimit = INT_MAX;
    double best = 1e18;
    qsizetype runs = 0;
    {
        const QString text = ed.Text();
        for (int i = 0; i < 3; ++i) {
            t.restart();
            const HighlightResult r = ed.HighlightBlock(text);
            best = qMin(best, double(t.nsecsElapsed()) / 1e9);
            runs = r.runs.size();
        }
    }
    print(name + " HighlightBlock", mb / best, "MB/s");
    print(name + " coloured runs", double(runs), "runs", 0);
    t.restart();
    ed.ColourLines(0, -1);
    const double colourS = double(t.nsecsElapsed()) / 1e9;
    print(name + " colouring with formats applied", mb / colourS, "MB/s");
    print(name + " colouring with formats applied", colourS * 1000.0, "ms");
    print(name + " memory held coloured / file size",
          (residentMb() - rssBefore) / mb, "x");

    // Typing in the middle of the page: letters, and a blank every fourth key
    // (a blank re-colours the caret's line before it goes in).
    LargeFileLimit = 20000;
    ed.AddUndo();
    ed.setLineIndex(ed.LineCount() / 2);
    QWidget *rich = ed.richControl();
    rich->setFocus();
    settle(20);
    QList<double> all, blanks;
    for (int i = 0; i < 400; ++i) {
        const bool blank = i % 4 == 3;
        t.restart();
        key(rich, blank ? Qt::Key_Space : Qt::Key_A, blank ? QStringLiteral(" ") : QStringLiteral("a"));
        QCoreApplication::processEvents();  // repaint
        const double ms = double(t.nsecsElapsed()) / 1e6;
        all << ms;
        if (blank)
            blanks << ms;
        settle(8);  // let the snapshot timer run outside the measured key
    }
    QList<double> lines;
    const int mid = ed.LineIndex();
    for (int i = 0; i < 50; ++i) {
        t.restart();
        ed.ColourLines(mid, mid);
        lines << double(t.nsecsElapsed()) / 1e6;
    }
    print(name + " re-colouring the caret's line median", percentile(lines, 0.5), "ms", 3);
    print(name + " caret's line length", double(ed.Line().size()), "characters", 0);
    print(name + " typed key median", percentile(all, 0.5), "ms", 3);
    print(name + " typed key 99th percentile", percentile(all, 0.99), "ms", 3);
    print(name + " typed blank with line re-coloured median", percentile(blanks, 0.5), "ms", 3);
    print(name + " typed blank with line re-coloured 99th percentile", percentile(blanks, 0.99), "ms", 3);

    QList<double> snaps;
    for (int i = 0; i < 10; ++i) {
        key(rich, Qt::Key_B, QStringLiteral("b"));
        t.restart();
        ed.AddUndo();
        snaps << double(t.nsecsElapsed()) / 1e6;
    }
    print(name + " undo snapshot after a key median", percentile(snaps, 0.5), "ms");

    QList<double> undos;
    for (int i = 0; i < 10; ++i) {
        t.restart();
        ed.Undo();
        QCoreApplication::processEvents();
        undos << double(t.nsecsElapsed()) / 1e6;
    }
    print(name + " Undo median", percentile(undos, 0.5), "ms");

    QTemporaryDir dir;
    t.restart();
    const bool saved = ed.SaveFile(dir.path() + "/out.html");
    print(name + " SaveFile", double(t.nsecsElapsed()) / 1e6, "ms");
    if (!saved)
        std::printf("save failed\n");
    print(name + " peak memory of the whole run / file size",
          (peakMb() - rssBefore) / mb, "x");
}

// Find! of a common word in the Search layer: the search from the caret and
// the hit list of the whole page, as a click on the button runs them.
void benchFind(const QString &path, const QString &word)
{
    const QString name = QFileInfo(path).fileName();
    QTemporaryDir folder;
    ProgramFolder::setPath(folder.path());
    TempDirectory = folder.path() + "/temp";
    QDir().mkpath(TempDirectory);
    LargeFileLimit = 20000;
    {
        frmMain main;
        fMainForm = &main;
        main.LoadNewDoc();
        frmDocument *doc = main.ActiveForm();
        if (!doc || !doc->rtfText->LoadFile(path)) {
            std::printf("cannot open %s in a document\n", qPrintable(path));
            fMainForm = nullptr;
            return;
        }
        doc->rtfText->FinishLoading();
        main.Check3->setChecked(false);  // no live search while the word goes in
        main.Text1->setText(word);
        QList<double> runs;
        int hits = 0;
        for (int i = 0; i < 5; ++i) {
            doc->rtfText->setSelStart(0);
            QCoreApplication::processEvents();
            QElapsedTimer t;
            t.start();
            main.Command1->click();
            runs << double(t.nsecsElapsed()) / 1e6;
            if (auto *results = qobject_cast<frmSearchResults *>(main.loadedWindow("frmSearchResults")))
                hits = results->List1->count();
        }
        print(name + " Find! \"" + word + "\" median of 5", percentile(runs, 0.5), "ms");
        print(name + " Find! \"" + word + "\" hits listed", hits, "hits", 0);
        fMainForm = nullptr;
    }
    ProgramFolder::setPath(QString());
}

struct Launch
{
    double firstScreen = -1, wholeText = -1;
    long peakKb = 0;
};

// The program itself started on a page, as a fresh user, offscreen: the time
// until its editor shows text and until the whole file is in.
Launch launchOnce(const QString &page)
{
    Launch r;
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("TARNEL_FIRST_SCREEN"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
    env.remove(QStringLiteral("TARNEL_HOME"));
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tarnel"), {page});
    while (t.elapsed() < 60000) {
        const bool running = p.state() != QProcess::NotRunning;
        if (running)
            p.waitForReadyRead(50);
        while (p.canReadLine()) {
            const QByteArray line = p.readLine().trimmed();
            const double ms = double(t.nsecsElapsed()) / 1e6;
            const long kb = line.split(' ').constLast().toLong();
            if (line.startsWith("first screen"))
                r.firstScreen = ms;
            else if (line.startsWith("whole text")) {
                r.wholeText = ms;
                r.peakKb = kb;
            }
        }
        if (!running || r.wholeText >= 0)
            break;
    }
    if (!p.waitForFinished(10000))
        p.kill();
    p.waitForFinished(1000);
    return r;
}

void benchLaunch(const QString &path, double targetMs)
{
    const QString name = QFileInfo(path).fileName();
    QList<double> first, whole, peak;
    for (int i = 0; i < 3; ++i) {
        const Launch l = launchOnce(path);
        if (l.firstScreen < 0) {
            std::printf("%s: the program showed no text\n", qPrintable(name));
            return;
        }
        first << l.firstScreen;
        whole << l.wholeText;
        peak << double(l.peakKb) / 1024.0;
    }
    const double median = percentile(first, 0.5);
    std::printf("%s launch to text median of 3: %.0f ms (target %.0f ms: %s)\n", qPrintable(name),
                median, targetMs, median <= targetMs ? "met" : "missed");
    print(name + " launch to the whole text median of 3", percentile(whole, 0.5), "ms", 0);
    print(name + " launch peak memory median of 3", percentile(peak, 0.5), "MB", 0);
}

} // namespace

// The save alone, as a person saves (a letter, then the save), rounds times
// after the page is in: small enough to run under a profiler
// (valgrind --tool=callgrind --toggle-collect='CodeHighlight::SaveFile*').
void benchSaves(const QString &path, int rounds)
{
    const QString name = QFileInfo(path).fileName();
    CodeHighlight ed;
    ed.resize(1000, 700);
    ed.setMargin(250000);
    ed.show();
    ed.setLanguage(3);
    LargeFileLimit = 20000;
    QCoreApplication::processEvents();
    if (!ed.LoadFile(path)) {
        std::printf("cannot read %s\n", qPrintable(path));
        return;
    }
    untilLoaded(ed);
    QTemporaryDir out;
    ed.setLineIndex(ed.LineCount() / 2);
    QList<double> saves;
    for (int i = 0; i < rounds; ++i) {
        key(ed.richControl(), Qt::Key_A, QStringLiteral("a"));
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        if (!ed.SaveFile(out.path() + "/out.html"))
            std::printf("save failed\n");
        saves << double(t.nsecsElapsed()) / 1e6;
    }
    print(name + QStringLiteral(" a letter then SaveFile, median of %1").arg(rounds), percentile(saves, 0.5), "ms");
    print(name + QStringLiteral(" a letter then SaveFile, slowest of %1").arg(rounds), percentile(saves, 1.0), "ms");
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ComposeProgram();
    QTemporaryDir settings;
    SettingsStore::setFolder(settings.path());
    AnsweringPrompts prompts;
    Prompts::install(&prompts);

    QStringList files = app.arguments().mid(1);
    // The long-line figures, in a process of their own (see scripts/bench.sh).
    const bool longLines = files.value(0) == QLatin1String("--long-lines");
    if (longLines)
        files.removeFirst();
    // --saves N: the save alone, N rounds, on each page.
    int saveRounds = 0;
    if (files.value(0) == QLatin1String("--saves")) {
        saveRounds = qMax(1, files.value(1).toInt());
        files = files.mid(2);
    }
    if (files.isEmpty()) {
        for (const QString &f : {QStringLiteral("/usr/share/doc/nodejs/api/all.html"),
                                 QStringLiteral("/usr/share/doc/python3-doc/html/genindex-all.html")})
            if (QFileInfo::exists(f))
                files << f;
    }
    if (files.isEmpty()) {
        std::printf("no page to measure: give file names\n");
        return 1;
    }
    if (longLines) {
        benchLongLines(files);
        files.clear();
    }
    if (saveRounds > 0) {
        for (const QString &f : files)
            benchSaves(f, saveRounds);
        files.clear();
    }
    for (const QString &f : files) {
        // Pages of several megabytes have half a second, smaller ones 0.3 s.
        benchLaunch(f, QFileInfo(f).size() > 4000000 ? 500 : 300);
        benchFile(f);
        benchFind(f, QStringLiteral("div"));
    }
    Prompts::install(nullptr);
    SettingsStore::setFolder(QString());
    return 0;
}
