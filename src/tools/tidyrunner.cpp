#include "tools/tidyrunner.h"

#include "platform/attheend.h"
#include "platform/ownchild.h"
#include "platform/programfolder.h"
#include "platform/scratchfolder.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>

namespace {

constexpr qint64 MB = 1024 * 1024;

} // namespace

TidyBounds TidyBounds::check(const QString &report)
{
    // A real page's report is a few kilobytes to a few megabytes, read in
    // well under a second.
    return {16 * MB, 60 * 1000, {report}};
}

TidyBounds TidyBounds::rewrite(const QStringList &written)
{
    return {64 * MB, 120 * 1000, written};
}

TidyRunner::TidyRunner(QObject *parent)
    : QObject(parent)
{
    // The program may end without taking its windows apart: a tidy still
    // running ends with it, and the folder with the page's copy goes.
    AtTheEnd::add(this, [this] {
        stop();
        m_folder.reset();
    });
}

TidyRunner::~TidyRunner()
{
    stop();
    m_folder.reset();
}

bool TidyRunner::makeFolder(QString *cause)
{
    auto folder = std::make_unique<ScratchFolder>(QStringLiteral("tidy"), ScratchFolder::Holds::PageSizedFiles);
    if (!folder->isValid()) {
        *cause = QStringLiteral("No run folder could be made in %1.")
                     .arg(ScratchFolder::Place(ScratchFolder::Holds::PageSizedFiles));
        return false;
    }
    m_folder = std::move(folder);
    return true;
}

QString TidyRunner::filePath(const QString &name) const
{
    return m_folder ? m_folder->filePath(name) : QString();
}

void TidyRunner::letGo()
{
    stop();
    disconnect(this, &TidyRunner::finished, nullptr, nullptr);
    m_folder.reset();
    deleteLater();
}

void TidyRunner::stop()
{
    // A run that is dropped (a newer check replaced it, the window closed)
    // must not outlive its scratch folder.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

QString TidyRunner::program()
{
    const QFileInfo own(ProgramFolder::resolve(QStringLiteral("Tidy/tidy")));
    if (own.isFile() && own.isExecutable())
        return own.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("tidy"));
}

bool TidyRunner::start(const QStringList &arguments, const TidyBounds &bounds)
{
    if (m_started)
        return false;
    const QString exe = program();
    if (exe.isEmpty())
        return false;
    m_started = true;
    m_bounds = bounds;
    m_process = new QProcess(this);
    // The system ends tidy with the program, however the program ends, and
    // bounds what it writes and its processor time as the timer below
    // bounds its wall time.
    OwnChild::Bind(m_process, {bounds.fileBytes, (bounds.ms + 999) / 1000});
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this, &TidyRunner::finished);
    m_process->start(exe, arguments, QIODevice::ReadOnly);
    if (!m_process->waitForStarted())
        return false;
    m_deadline = new QTimer(this);
    m_deadline->setSingleShot(true);
    connect(m_deadline, &QTimer::timeout, this, &TidyRunner::timeIsUp);
    connect(m_process, &QProcess::finished, m_deadline, &QTimer::stop);
    m_deadline->start(bounds.ms);
    return true;
}

void TidyRunner::timeIsUp()
{
    if (!isRunning())
        return;
    // Told as any end of tidy is, once the system has it.
    m_timedOut = true;
    m_process->kill();
}

QString TidyRunner::cutShort() const
{
    if (!m_process || isRunning())
        return QString();
    // The system's bound on its processor time ends it with SIGXCPU.
    if (m_timedOut || (m_process->exitStatus() == QProcess::CrashExit && m_process->exitCode() == SIGXCPU))
        return QStringLiteral("tidy took longer than %1 seconds").arg(m_bounds.ms / 1000.0);
    if (m_process->exitStatus() != QProcess::CrashExit)
        return QString();
    for (const QString &file : m_bounds.written)
        if (QFileInfo(file).size() >= m_bounds.fileBytes)
            return QStringLiteral("what tidy wrote grew past %1 MB").arg(double(m_bounds.fileBytes) / MB);
    return QString();
}

bool TidyRunner::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

bool TidyRunner::succeeded() const
{
    if (!m_process || m_process->state() != QProcess::NotRunning || m_process->error() == QProcess::FailedToStart)
        return false;
    if (m_process->exitStatus() != QProcess::NormalExit)
        return false;
    const int code = m_process->exitCode();
    return code >= 0 && code <= 2;
}

int TidyRunner::exitCode() const
{
    return m_process ? m_process->exitCode() : -1;
}

bool ReadTidyText(const QString &path, QString *text)
{
    const std::optional<TextRead> read = TextFile::read(path, ReadBound::Document);
    if (!read)
        return false;
    *text = read->text;
    return true;
}
