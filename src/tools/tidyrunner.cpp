#include "tools/tidyrunner.h"

#include "platform/programfolder.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

TidyRunner::TidyRunner(QObject *parent)
    : QObject(parent)
{
}

TidyRunner::~TidyRunner()
{
    stop();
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

bool TidyRunner::start(const QStringList &arguments)
{
    if (m_started)
        return false;
    const QString exe = program();
    if (exe.isEmpty())
        return false;
    m_started = true;
    m_process = new QProcess(this);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this, &TidyRunner::finished);
    m_process->start(exe, arguments, QIODevice::ReadOnly);
    return m_process->waitForStarted();
}

bool TidyRunner::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}

bool TidyRunner::waitForFinished()
{
    if (!m_process || !m_started)
        return false;
    if (m_process->state() != QProcess::NotRunning)
        m_process->waitForFinished(-1);
    return true;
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
