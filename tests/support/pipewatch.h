// Named pipes put at a file's name for a test, and a watch that frees a reader left waiting on one and tells that it waited.
#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Puts a named pipe at path in place of whatever stands there, renamed over
// it in one step as another program would do it. False when it could not.
bool PutPipeAt(const QString &path);

// Watches path while a road of the program runs on the test's thread. A
// reader that opened a pipe there without O_NONBLOCK sleeps in open() until
// a writer comes, and would never wake: from ms milliseconds on, the watch
// opens the pipe for writing whenever some reader holds it open (which only
// succeeds then), closes it at once so the reader sees the end of the file,
// and records that a reader was waiting. A road that never waits ends well
// before the bound, and waited() stays false. Destroying the watch stops it.
class PipeWatch
{
public:
    explicit PipeWatch(const QString &path, int ms = 3000);
    ~PipeWatch();
    PipeWatch(const PipeWatch &) = delete;
    PipeWatch &operator=(const PipeWatch &) = delete;

    bool waited() const { return m_waited; }

private:
    void run(int ms);

    QByteArray m_path;
    std::atomic<bool> m_waited{false};
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::thread m_thread;
};
