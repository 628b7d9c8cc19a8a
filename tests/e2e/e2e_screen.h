// End-to-end helpers that judge what the person sees: the screen's pixels where a view shows its page, compared with what the same page draws for words the test knows.
#pragma once

#include "e2e/e2e_program.h"

#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QWebEngineView>
#include <QWidget>

// Waits by the clock until expr holds, else fails the test: QTRY counts only
// the waits between its asks, and a question to the screen and the page
// takes time of its own.
#define VERIFY_SCREEN_WITHIN(expr, ms) QVERIFY2(QTest::qWaitFor([&]() -> bool { return (expr); }, (ms)), #expr)

// What the screen shows where w stands (covered or not, as the person sees it).
inline QImage OnScreen(const QWidget *w)
{
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage();
}

// The pixels of area in image dark enough to be text drawn in black.
inline int DarkPixels(const QImage &image, const QRect &area)
{
    const QRect r = area.intersected(image.rect());
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

// Where the page in view lays out the text of the element with id, in the
// view's pixels (null when there is no such element, or the page does not
// answer). Only the page's own layout is asked; the pixels there are the
// screen's.
inline QRect TextBoxOf(QWebEngineView *view, const QString &id)
{
    const QVariantList box =
        RunInPage(view,
                  QStringLiteral("(function () { var e = document.getElementById('%1'); if (!e) return null;"
                                 " var r = document.createRange(); r.selectNodeContents(e);"
                                 " var b = r.getBoundingClientRect();"
                                 " return [Math.floor(b.left), Math.floor(b.top), Math.ceil(b.right), Math.ceil(b.bottom)]; })()")
                      .arg(id),
                  1000)
            .toList();
    if (box.size() != 4)
        return QRect();
    return QRect(QPoint(box[0].toInt(), box[1].toInt()), QPoint(box[2].toInt() - 1, box[3].toInt() - 1));
}

// Whether the screen, where pane shows the page of view, draws the text of
// element id as the page draws the start of element ref, words the test put
// there to compare with (same style, same left edge): the words show, dark on
// the page, not merely stand in its text.
inline bool ShowsAs(const QWidget *pane, QWebEngineView *view, const QString &id, const QString &ref)
{
    if (!view)
        return false;
    const QRect text = TextBoxOf(view, id);
    const QRect like = TextBoxOf(view, ref);
    if (text.isEmpty() || like.isEmpty() || text.width() > like.width())
        return false;
    const QImage screen = OnScreen(pane);
    const QRect there(like.topLeft(), text.size());
    if (!screen.rect().contains(text) || !screen.rect().contains(there) || DarkPixels(screen, text) < 20)
        return false;
    const QImage a = screen.copy(text);
    // The same renderer draws the same words alike; where the two stand a
    // fraction of a pixel apart, they are compared as far as a pixel aside,
    // and a few pixels may differ where a glyph meets the edge of the box.
    int differ = a.width() * a.height();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QImage b = screen.copy(there.translated(dx, dy));
            int count = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    if (qAbs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 48)
                        ++count;
            differ = qMin(differ, count);
        }
    return differ * 100 <= a.width() * a.height();
}

// Whether the screen draws the element selector picks (the first) as the
// page draws a copy of it put right after it, for the test only: what the
// page holds there now shows, dark on the page. The copy goes again.
inline bool ShowsAsItsCopy(const QWidget *pane, QWebEngineView *view, const QString &selector)
{
    if (!view)
        return false;
    const QString placed =
        RunInPage(view,
                  QStringLiteral("(function (s) { var e = document.querySelector(s); if (!e) return '';"
                                 " var old = document.getElementById('tarnel-test-copy'); if (old) old.remove();"
                                 " if (!e.id) e.id = 'tarnel-test-original';"
                                 " var c = e.cloneNode(true); c.id = 'tarnel-test-copy'; e.after(c);"
                                 " e.scrollIntoView(); return e.id; })('%1')")
                      .arg(selector),
                  1000)
            .toString();
    if (placed.isEmpty())
        return false;
    // Drawn by the next frame.
    const bool shows = QTest::qWaitFor([&] { return ShowsAs(pane, view, placed, QStringLiteral("tarnel-test-copy")); }, 2000);
    RunInPage(view, QStringLiteral("(function () { var c = document.getElementById('tarnel-test-copy'); if (c) c.remove(); })()"),
              1000);
    return shows;
}

// Where the page in view lays out the element selector picks, scrolled into
// view first, in the view's pixels (null when none).
inline QRect BoxOf(QWebEngineView *view, const QString &selector)
{
    const QVariantList box =
        RunInPage(view,
                  QStringLiteral("(function (s) { var e = document.querySelector(s); if (!e) return null; e.scrollIntoView();"
                                 " var b = e.getBoundingClientRect();"
                                 " return [Math.ceil(b.left), Math.ceil(b.top), Math.floor(b.right), Math.floor(b.bottom)]; })('%1')")
                      .arg(selector),
                  1000)
            .toList();
    if (box.size() != 4)
        return QRect();
    return QRect(QPoint(box[0].toInt(), box[1].toInt()), QPoint(box[2].toInt() - 1, box[3].toInt() - 1));
}

// How many pixels of area in image are colour, give or take tolerance in each channel.
inline int PixelsOf(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 24)
{
    const QRect r = area.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAbs(qRed(p) - colour.red()) <= tolerance && qAbs(qGreen(p) - colour.green()) <= tolerance
                && qAbs(qBlue(p) - colour.blue()) <= tolerance)
                ++count;
        }
    return count;
}

// Whether the screen, where pane shows the page of view, shows the picture
// file at the element selector picks: the marks of the picture (what is not
// near white), scaled to the element's box, and those on the screen mostly
// stand in the same places.
inline bool ShowsPicture(const QWidget *pane, QWebEngineView *view, const QString &selector, const QString &file)
{
    if (!view)
        return false;
    const QRect box = BoxOf(view, selector);
    const QImage picture(file);
    if (box.width() < 4 || box.height() < 4 || picture.isNull())
        return false;
    const QImage screen = OnScreen(pane);
    const QRect seen = box.intersected(screen.rect());
    if (seen.width() < 4 || seen.height() < 4)
        return false;
    const QImage expected = picture.convertToFormat(QImage::Format_RGB32)
                                .scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .copy(QRect(seen.topLeft() - box.topLeft(), seen.size()));
    const QImage shown = screen.copy(seen);
    int both = 0, either = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const bool a = qGray(shown.pixel(x, y)) < 200, b = qGray(expected.pixel(x, y)) < 200;
            both += a && b;
            either += a || b;
        }
    return either > 0 && both * 3 >= either;
}
