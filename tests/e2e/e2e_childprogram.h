// End-to-end helper: a copy of the test program run with one argument (or another program beside it) as the other side of what a test checks (a clipboard's holder or keeper), telling the test what it does line by line, ended once its input closes.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <functional>

class ChildProgram
{
public:
    // heard is told each line the child writes.
    explicit ChildProgram(std::function<void(const QByteArray &)> heard) : m_heard(std::move(heard)) {}
    ~ChildProgram()
    {
        // Its input closed, it ends.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(m_wait))
            m_process.kill();
        m_process.waitForFinished();
    }

    // Starts the child with argument; true once ready() holds, within wait ms.
    bool start(const QString &argument, const std::function<bool()> &ready, int wait)
    {
        return startProgram(QCoreApplication::applicationFilePath(), {argument}, ready, wait);
    }

    // The same with another program beside the test as the child.
    bool startProgram(const QString &program, const QStringList &arguments, const std::function<bool()> &ready,
                      int wait)
    {
        m_wait = wait;
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.start();
        return m_process.waitForStarted(wait) && QTest::qWaitFor([&] { return read(), ready(); }, wait);
    }

    // Hands every whole line written so far to heard.
    void read()
    {
        while (m_process.canReadLine())
            m_heard(m_process.readLine().trimmed());
    }

private:
    std::function<void(const QByteArray &)> m_heard;
    QProcess m_process;
    int m_wait = 30000;
};
