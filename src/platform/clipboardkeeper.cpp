#include "platform/clipboardkeeper.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_connection_t *connectionToX()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_intern_atom_cookie_t askAtom(xcb_connection_t *c, const char *name)
{
    return xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
}

xcb_atom_t atomOf(xcb_connection_t *c, xcb_intern_atom_cookie_t asked)
{
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, asked, nullptr);
    const xcb_atom_t atom = r ? r->atom : XCB_NONE;
    std::free(r);
    return atom;
}

xcb_window_t ownerOf(xcb_connection_t *c, xcb_atom_t selection)
{
    xcb_get_selection_owner_reply_t *r = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const xcb_window_t owner = r ? r->owner : XCB_NONE;
    std::free(r);
    return owner;
}

// Watches the toolkit's events from the X server for the keeper's: its
// questions about the clipboard (the toolkit answers them; each shows the
// keeper still at work) and its answer to the program's request.
class KeepersAnswer : public QAbstractNativeEventFilter
{
public:
    KeepersAnswer(xcb_window_t requestor, xcb_atom_t manager, QEventLoop &loop, QTimer &quiet)
        : m_requestor(requestor)
        , m_manager(manager)
        , m_loop(loop)
        , m_quiet(quiet)
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & ~0x80) {
        case XCB_SELECTION_REQUEST:
            m_quiet.start();
            return false;
        case XCB_SELECTION_NOTIFY: {
            const auto *n = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
            if (n->requestor != m_requestor || n->selection != m_manager)
                return false;
            // An answer naming no property says the keeper did not take it.
            m_taken = n->property != XCB_NONE;
            m_loop.quit();
            return true;
        }
        default:
            return false;
        }
    }

    bool taken() const { return m_taken; }

private:
    xcb_window_t m_requestor;
    xcb_atom_t m_manager;
    QEventLoop &m_loop;
    QTimer &m_quiet;
    bool m_taken = false;
};

} // namespace

namespace ClipboardKeeper {

bool onX()
{
    return connectionToX() != nullptr;
}

bool handOver(int quietMs, int withinMs)
{
    xcb_connection_t *c = connectionToX();
    QClipboard *clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (!c || !clipboard || !clipboard->ownsClipboard())
        return false;
    // Asked together: the server answers them in one go.
    const xcb_intern_atom_cookie_t askedManager = askAtom(c, "CLIPBOARD_MANAGER");
    const xcb_intern_atom_cookie_t askedSaveTargets = askAtom(c, "SAVE_TARGETS");
    const xcb_intern_atom_cookie_t askedProperty = askAtom(c, "TARNEL_CLIPBOARD_SAVED");
    const xcb_atom_t manager = atomOf(c, askedManager);
    const xcb_atom_t saveTargets = atomOf(c, askedSaveTargets);
    const xcb_atom_t property = atomOf(c, askedProperty);
    if (manager == XCB_NONE || ownerOf(c, manager) == XCB_NONE)
        return false;
    // The keeper takes the clipboard over: the news of that change is for
    // nobody in a program that ends, and would only have it ask the keeper
    // for the text it has just handed it.
    clipboard->blockSignals(true);
    // A window of its own for the keeper's answer, unknown to the toolkit,
    // which passes the answer by.
    const xcb_window_t requestor = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, requestor, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, 0,
                      0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    QEventLoop loop;
    QTimer quiet, within;
    quiet.setSingleShot(true);
    quiet.setInterval(quietMs);
    within.setSingleShot(true);
    within.setInterval(withinMs);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&within, &QTimer::timeout, &loop, &QEventLoop::quit);
    KeepersAnswer answer(requestor, manager, loop, quiet);
    QAbstractEventDispatcher::instance()->installNativeEventFilter(&answer);
    // No list of targets in the property: the keeper takes every target the
    // clipboard offers.
    xcb_convert_selection(c, requestor, manager, saveTargets, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    quiet.start();
    within.start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QAbstractEventDispatcher::instance()->removeNativeEventFilter(&answer);
    xcb_destroy_window(c, requestor);
    xcb_flush(c);
    clipboard->blockSignals(false);
    return answer.taken();
}

} // namespace ClipboardKeeper
