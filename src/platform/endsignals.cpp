#include "platform/endsignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kCaught[] = {SIGTERM, SIGHUP, SIGINT};

// Written by the handler, read on the window's thread.
int writeEnd = -1;
int readEnd = -1;
// Which signals came already, by number.
volatile sig_atomic_t came[NSIG] = {};
// Never destroyed: the program ends while it still listens. Held here so that
// it stays reachable to the end.
QSocketNotifier *listener = nullptr;

void noted(int sig)
{
    // Asked twice, the program goes at once: whoever asks again will not wait.
    // Another signal of the same end (a logout sends SIGTERM, then SIGHUP
    // right after) does not count as asking again.
    if (came[sig])
        ::_exit(128 + sig);
    came[sig] = 1;
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(sig);
    // A full pipe already holds an end to come: nothing is lost.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

} // namespace

namespace EndSignals {

bool Install(std::function<void(int)> end)
{
    if (readEnd >= 0)
        return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    readEnd = ends[0];
    writeEnd = ends[1];
    listener = new QSocketNotifier(readEnd, QSocketNotifier::Read);
    QObject::connect(listener, &QSocketNotifier::activated, listener, [end = std::move(end)] {
        unsigned char byte = 0;
        while (::read(readEnd, &byte, 1) == 1)
            end(byte);
    });
    bool all = true;
    for (const int sig : kCaught) {
        struct sigaction before = {};
        if (::sigaction(sig, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        struct sigaction caught = {};
        caught.sa_handler = noted;
        sigemptyset(&caught.sa_mask);
        // Calls the signal cut short go on by themselves.
        caught.sa_flags = SA_RESTART;
        all = ::sigaction(sig, &caught, nullptr) == 0 && all;
    }
    return all;
}

} // namespace EndSignals
