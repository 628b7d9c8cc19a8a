/*
 * Times start-up with an event filter on the whole application. The installed prompts answer at
 * once, and modal windows are closed from the event loop, so nothing holds up the first paint.
 * That paint starts a chain of queued calls: one line is printed, a load still going on is waited
 * for, a second line is printed and the program exits with code 0.
 */
#include "document/firstscreenprobe.h"

#include "document/codehighlight.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>
#include <cstdio>

MsgResult AnsweringPrompts::message(const QString &, MsgButtons, MsgIcon, const QString &, MsgDefault)
{
    return MsgResult::Ok;
}
std::optional<QString> AnsweringPrompts::input(const QString &, const QString &, const QString &)
{
    return std::nullopt;
}
std::optional<QString> AnsweringPrompts::openFile(const FileDialogRequest &) { return std::nullopt; }
std::optional<QStringList> AnsweringPrompts::openFiles(const FileDialogRequest &)
{
    return std::nullopt;
}
std::optional<QString> AnsweringPrompts::saveFile(const FileDialogRequest &) { return std::nullopt; }
std::optional<QString> AnsweringPrompts::folder(const QString &, const QString &) { return std::nullopt; }
std::optional<QColor> AnsweringPrompts::color(const QColor &, const QString &) { return std::nullopt; }

namespace {

long peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // "VmHWM:  5120 kB" loses its six-character label and outer blanks, and the part before the
    // next blank gives 5120.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

void say(const char *what)
{
    std::printf("%s %ld\n", what, peakKb());
    std::fflush(stdout);
}

} // namespace

void FirstScreenProbe::installIfAsked()
{
    if (qEnvironmentVariableIsEmpty("TARNEL_FIRST_SCREEN"))
        return;
    auto *probe = new FirstScreenProbe;
    probe->setParent(qApp);
    Prompts::install(&probe->m_prompts);
    qApp->installEventFilter(probe);
}

bool FirstScreenProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        auto *w = qobject_cast<QWidget *>(watched);
        // Closed only after this event is delivered; with the window as context, the call is
        // dropped if the window is destroyed first.
        if (w && w->isWindow() && w->isModal())
            QTimer::singleShot(0, w, [w] { w->close(); });
    } else if (event->type() == QEvent::Paint && !m_painted) {
        // A text edit paints on its viewport, so the edit itself is the watched widget's parent.
        auto *viewport = qobject_cast<QWidget *>(watched);
        auto *rich = viewport ? qobject_cast<QPlainTextEdit *>(viewport->parentWidget()) : nullptr;
        if (rich && rich->objectName() == QLatin1String("rich") && !rich->document()->isEmpty()) {
            m_painted = true;
            // Reported once this paint is done.
            QTimer::singleShot(0, this, [this, rich] {
                say("first screen");
                reportWhenWhole(rich);
            });
        }
    }
    return false;
}

void FirstScreenProbe::reportWhenWhole(QPlainTextEdit *rich)
{
    auto *editor = qobject_cast<CodeHighlight *>(rich->parentWidget());
    if (editor && editor->Loading()) {
        // Queued, so the check runs again after the signal's sender has returned.
        connect(editor, &CodeHighlight::LoadFinished, this, [this, rich] { reportWhenWhole(rich); },
                Qt::QueuedConnection);
        return;
    }
    say("whole text");
    QCoreApplication::exit(0);
}
