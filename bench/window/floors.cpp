/*
 * Times a key sent through X until a window's pixels change and until a file is replaced. Sender
 * and receiver share one thread: MeasureFloors presses the key, then each turn of its polling loop
 * lets BareWindow answer its waiting events before the screen and the file's stamp are compared
 * with those taken before the press. Without the calls to answer() in that loop no key would be
 * handled.
 */
#include "window/floors.h"

#include "common/xscreen.h"
#include "platform/atomicfile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <X11/Xlib.h>
#include <sys/stat.h>
#include <unistd.h>

FileStamp FileStamp::of(const QString &path)
{
    struct stat st;
    FileStamp s;
    // When stat fails the defaults stay, and their size of -1 differs from that of an existing
    // file.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        s.inode = st.st_ino;
        s.mtimeNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
        s.size = st.st_size;
    }
    return s;
}

namespace {

// Puts a new file in place of path through the program's own writer, as a save does.
void replaceFile(const QString &path, int serial)
{
    AtomicFile::writeWhole(path, Expected::ownFolder(), QByteArray::number(serial) + '\n');
}

// A window of its own connection that answers each key press at once.
class BareWindow
{
public:
    BareWindow(const QString &file) : m_file(file)
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            return;
        const int screen = DefaultScreen(m_display);
        m_window = XCreateSimpleWindow(m_display, RootWindow(m_display, screen), 0, 0, 200, 60, 0,
                                       BlackPixel(m_display, screen), WhitePixel(m_display, screen));
        XSelectInput(m_display, m_window, KeyPressMask | ExposureMask);
        m_gc = XCreateGC(m_display, m_window, 0, nullptr);
        XMapRaised(m_display, m_window);
        XSync(m_display, False);
    }
    ~BareWindow()
    {
        if (!m_display)
            return;
        XFreeGC(m_display, m_gc);
        XDestroyWindow(m_display, m_window);
        XCloseDisplay(m_display);
    }
    bool ok() const { return m_display != nullptr; }
    void focus() const
    {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }
    // Handles what has come: a key fills the window with the next colour and replaces the file.
    void answer()
    {
        while (XPending(m_display)) {
            XEvent e;
            XNextEvent(m_display, &e);
            if (e.type != KeyPress)
                continue;
            ++m_keys;
            // Odd keys paint dark and even ones light, so each key changes the pixels: key 1
            // darkens the white window, key 2 lightens it again.
            XSetForeground(m_display, m_gc, (m_keys % 2) ? 0x202020 : 0xe0e0e0);
            XFillRectangle(m_display, m_window, m_gc, 0, 0, 200, 60);
            // Sends the fill to the server before the file is written, so the screen does not wait
            // for the disk.
            XFlush(m_display);
            replaceFile(m_file, m_keys);
        }
    }

private:
    QString m_file;
    Display *m_display = nullptr;
    Window m_window = 0;
    GC m_gc = nullptr;
    int m_keys = 0;
};

} // namespace

Floors MeasureFloors(const XScreen &x, const QString &file, int keys)
{
    Floors floors;
    BareWindow window(file);
    if (!window.ok())
        return floors;
    replaceFile(file, 0);
    // Focusing a window that is not yet viewable is an X error, so mapping gets time first.
    QThread::msleep(200);
    window.answer();
    window.focus();
    const QRect area(50, 20, 100, 20);
    for (int i = 0; i < keys; ++i) {
        QThread::msleep(100);
        // Handles leftover events before the baseline is taken, so a late answer to the last key
        // is not timed as this one's.
        window.answer();
        const QByteArray before = x.pixels(area);
        const FileStamp old = FileStamp::of(file);
        double screenMs = -1, fileMs = -1;
        x.press(QStringLiteral("a"));
        QElapsedTimer t;
        t.start();
        x.release(QStringLiteral("a"));
        // A key that shows only one effect within 5 s adds only that time, so the two lists can
        // differ in length.
        while ((screenMs < 0 || fileMs < 0) && t.elapsed() < 5000) {
            window.answer();
            if (screenMs < 0 && x.pixels(area) != before)
                screenMs = double(t.nsecsElapsed()) / 1e6;
            if (fileMs < 0 && !(FileStamp::of(file) == old))
                fileMs = double(t.nsecsElapsed()) / 1e6;
            QThread::usleep(200);
        }
        if (screenMs >= 0)
            floors.keyToScreen << screenMs;
        if (fileMs >= 0)
            floors.keyToFile << fileMs;
    }
    QFile::remove(file);
    return floors;
}
