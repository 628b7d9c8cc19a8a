/*
 * Drives an X display from outside the program measured: finds its window by process and title,
 * places it, sends keys and clicks through XTest and reads pixels back from the root window. The
 * methods share one connection, opened by the constructor and needed by all the others. Those that
 * send input or move a window end in XSync, so the server has handled the request when they
 * return; what the program makes of it is left for the caller to wait for.
 */
#include "common/xscreen.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QImage>
#include <QStringList>
#include <QThread>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

// The window's _NET_WM_PID, or 0.
qint64 windowPid(Display *d, Window w)
{
    static const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    qint64 pid = 0;
    // Format 32 items arrive as longs, hence the cast. A property of another type or length leaves
    // pid at 0.
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success
        && data && items == 1 && format == 32)
        pid = qint64(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

QString windowTitle(Display *d, Window w)
{
    static const Atom nameAtom = XInternAtom(d, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    QString title;
    // The length is counted in four-byte units, so up to 4096 bytes of title are read.
    if (XGetWindowProperty(d, w, nameAtom, 0, 1024, False, utf8, &type, &format, &items, &after, &data) == Success
        && data && format == 8)
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
    if (data)
        XFree(data);
    // Windows without a UTF-8 title are asked for the older WM_NAME.
    if (title.isEmpty()) {
        char *name = nullptr;
        if (XFetchName(d, w, &name) && name) {
            title = QString::fromLocal8Bit(name);
            XFree(name);
        }
    }
    return title;
}

KeySym keysymOf(const QString &name)
{
    if (name == QLatin1String("ctrl"))
        return XK_Control_L;
    if (name == QLatin1String("shift"))
        return XK_Shift_L;
    if (name == QLatin1String("alt"))
        return XK_Alt_L;
    // Other names are X's own, such as "q" or "Return". An unknown one gives no key code, and
    // sendChord leaves it out.
    return XStringToKeysym(name.toLatin1().constData());
}

// A window may go between the question that found it and the next one about
// it (a splash screen closing): that answer is left out, not the bench ended.
int skipGoneWindow(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

XScreen::XScreen()
{
    // Holds for the whole process, not only for this connection.
    XSetErrorHandler(skipGoneWindow);
    m_display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    // Without XTest no key could be sent, so the display is closed and counts as not opened.
    if (m_display && !XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
}

XScreen::~XScreen()
{
    if (m_display)
        XCloseDisplay(m_display);
}

unsigned long XScreen::mainWindow(qint64 pid, const QString &name) const
{
    Window root = DefaultRootWindow(m_display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(m_display, root, &root, &parent, &children, &count))
        return 0;
    // Only the root's direct children are looked at, and of those that match the largest wins: a
    // 1920 by 1080 editor (2073600) over its 400 by 300 splash screen (120000).
    Window best = 0;
    long bestArea = -1;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_display, children[i], &a) || a.map_state != IsViewable)
            continue;
        if (windowPid(m_display, children[i]) != pid || !windowTitle(m_display, children[i]).contains(name))
            continue;
        const long area = long(a.width) * a.height;
        if (area > bestArea) {
            bestArea = area;
            best = children[i];
        }
    }
    if (children)
        XFree(children);
    return best;
}

QRect XScreen::screen() const
{
    return QRect(0, 0, DisplayWidth(m_display, DefaultScreen(m_display)),
                 DisplayHeight(m_display, DefaultScreen(m_display)));
}

QRect XScreen::geometry(unsigned long window) const
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(m_display, window, &a))
        return QRect();
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, so the corner is translated to the
    // root's coordinates, which place compares with.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return QRect(x, y, a.width, a.height);
}

void XScreen::place(unsigned long window, const QRect &at) const
{
    XMoveResizeWindow(m_display, window, at.x(), at.y(), unsigned(at.width()), unsigned(at.height()));
    XRaiseWindow(m_display, window);
    XSync(m_display, False);
    QElapsedTimer t;
    t.start();
    // The new geometry may take a while to show. After 5 s the focus is given all the same,
    // wherever the window stands.
    while (geometry(window) != at && t.elapsed() < 5000)
        QThread::msleep(20);
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
}

void XScreen::sendChord(const QString &chord, bool down) const
{
    QStringList keys = chord.split(QLatin1Char('+'));
    // Released in reverse: "ctrl+q" goes down as ctrl, q and comes up as q, ctrl, so the modifier
    // is held for as long as the key is.
    if (!down)
        std::reverse(keys.begin(), keys.end());
    for (const QString &k : keys) {
        const KeyCode code = XKeysymToKeycode(m_display, keysymOf(k));
        if (code)
            XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
    }
    // Handled by the server, so the key is on its way to the window.
    XSync(m_display, False);
}

void XScreen::press(const QString &chord) const
{
    sendChord(chord, true);
}

void XScreen::release(const QString &chord) const
{
    sendChord(chord, false);
}

void XScreen::click(const QPoint &at) const
{
    // The pointer moves first, as a button event carries no position and lands wherever the
    // pointer is.
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), at.x(), at.y(), CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
}

unsigned long XScreen::clipboardOwner() const
{
    return XGetSelectionOwner(m_display, XInternAtom(m_display, "CLIPBOARD", False));
}

QByteArray XScreen::pixels(const QRect &rect) const
{
    XImage *img = XGetImage(m_display, DefaultRootWindow(m_display), rect.x(), rect.y(), unsigned(rect.width()),
                            unsigned(rect.height()), AllPlanes, ZPixmap);
    if (!img)
        return QByteArray();
    QByteArray out;
    out.reserve(rect.width() * rect.height() * 4);
    // Row by row, because a row of the XImage may be padded beyond its pixels. At four bytes a
    // pixel, a 100 by 50 rect gives 20000 bytes without gaps, which image relies on for its row
    // length.
    for (int y = 0; y < rect.height(); ++y)
        out.append(img->data + y * img->bytes_per_line, rect.width() * 4);
    XDestroyImage(img);
    return out;
}

QImage XScreen::image(const QRect &rect) const
{
    const QByteArray p = pixels(rect);
    if (p.isEmpty())
        return QImage();
    QImage img(reinterpret_cast<const uchar *>(p.constData()), rect.width(), rect.height(), rect.width() * 4,
               QImage::Format_RGB32);
    // The QImage above only borrows the bytes of p, which go when this returns; copy gives the
    // result pixels of its own.
    return img.copy();
}
