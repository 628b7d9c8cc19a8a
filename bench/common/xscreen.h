// A bench's own connection to the X display: a process's main window, keys sent through XTest as a keyboard sends them, and the pixels on the screen.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

class QImage;
struct _XDisplay;

class XScreen
{
public:
    // Opens the display named by DISPLAY; ok() says whether it could.
    XScreen();
    ~XScreen();
    XScreen(const XScreen &) = delete;
    XScreen &operator=(const XScreen &) = delete;
    bool ok() const { return m_display != nullptr; }

    // The largest mapped top-level window of the process whose title holds
    // name; 0 when there is none.
    unsigned long mainWindow(qint64 pid, const QString &name) const;
    // Gives the window the whole screen at its top left (there is no window
    // manager to maximize it) and the keyboard; waits until the server has done both.
    void takeScreen(unsigned long window) const { place(window, screen()); }
    // The same with the place given (on the screen, in pixels).
    void place(unsigned long window, const QRect &at) const;
    QRect geometry(unsigned long window) const;

    // Sends a key as the keyboard sends it: "a", "Home", "ctrl+s", "ctrl+Home".
    // The press reaches the server before this returns; so does the release
    // when release is true.
    void press(const QString &chord) const;
    void release(const QString &chord) const;
    void key(const QString &chord) const
    {
        press(chord);
        release(chord);
    }
    // Clicks the first mouse button at a point of the screen, as a mouse does.
    void click(const QPoint &at) const;

    // The window that holds the clipboard (the CLIPBOARD selection) now; 0
    // when nobody does.
    unsigned long clipboardOwner() const;

    // The screen's pixels in rect, as the server holds them (32 bits a pixel).
    QByteArray pixels(const QRect &rect) const;
    QImage image(const QRect &rect) const;
    QRect screen() const;

    _XDisplay *display() const { return m_display; }

private:
    void sendChord(const QString &chord, bool down) const;
    _XDisplay *m_display = nullptr;
};
