// A desktop's clipboard keeper, as small as one can be and as the X conventions have it: it owns the CLIPBOARD_MANAGER selection; a program that ends holding the clipboard asks it to save the clipboard (the SAVE_TARGETS target); it then asks that program, still running, which targets it offers and takes each of them, becomes the clipboard's owner itself, answers the program (which may then go), and from then on answers whoever pastes. Run by the end-to-end tests and the bench as the keeper of their X display.
//
//   clipboard_keeper             keeps, answering at once
//   clipboard_keeper --silent    owns CLIPBOARD_MANAGER and never answers
//
// On its output, one line each: "keeping" once it owns CLIPBOARD_MANAGER,
// "asked" at each request to save, "kept HEX" once it has taken the text (the
// UTF8_STRING target, in hex; empty when none was offered). It ends when its
// input closes.
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

struct Free
{
    void operator()(void *p) const { std::free(p); }
};
template<typename T> using Reply = std::unique_ptr<T, Free>;

xcb_connection_t *connection = nullptr;
xcb_window_t window = XCB_NONE;

xcb_atom_t atom(const char *name)
{
    Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : XCB_NONE;
}

void say(const std::string &line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Answers request r: done, the answer in property, or refused (XCB_NONE).
void answer(const xcb_selection_request_event_t &r, xcb_atom_t property)
{
    xcb_selection_notify_event_t done{};
    done.response_type = XCB_SELECTION_NOTIFY;
    done.time = r.time;
    done.requestor = r.requestor;
    done.selection = r.selection;
    done.target = r.target;
    done.property = property;
    xcb_send_event(connection, 0, r.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&done));
    xcb_flush(connection);
}

// One target of the clipboard as its owner gave it.
struct Kept
{
    xcb_atom_t target;
    xcb_atom_t type;
    uint8_t format;
    std::string data;
};

struct Atoms
{
    xcb_atom_t manager, clipboard, saveTargets, targets, multiple, timestamp, deleteAtom, incr, utf8, into;
};

} // namespace

int main(int argc, char *argv[])
{
    const bool silent = argc > 1 && std::strcmp(argv[1], "--silent") == 0;
    int screenNumber = 0;
    connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        return 2;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    window = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const Atoms a{atom("CLIPBOARD_MANAGER"), atom("CLIPBOARD"), atom("SAVE_TARGETS"), atom("TARGETS"),
                  atom("MULTIPLE"), atom("TIMESTAMP"), atom("DELETE"), atom("INCR"), atom("UTF8_STRING"),
                  atom("TARNEL_KEEPER")};
    xcb_set_selection_owner(connection, window, a.manager, XCB_CURRENT_TIME);
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, a.manager), nullptr));
    if (!owner || owner->owner != window)
        return 3;
    say("keeping");

    std::vector<Kept> kept;         // what it keeps once it owns the clipboard
    std::vector<Kept> taking;       // what it is taking from a program that ends
    std::vector<xcb_atom_t> wanted; // the targets still to take, the next one last
    xcb_selection_request_event_t saving{};
    bool save = false;
    bool ownsClipboard = false;

    const auto askFor = [&](xcb_atom_t target) {
        xcb_convert_selection(connection, window, a.clipboard, target, a.into, saving.time);
        xcb_flush(connection);
    };
    // Every target taken: it owns the clipboard from now on, then answers.
    const auto saved = [&] {
        kept = std::move(taking);
        taking.clear();
        xcb_set_selection_owner(connection, window, a.clipboard, XCB_CURRENT_TIME);
        ownsClipboard = true;
        std::string text;
        for (const Kept &k : kept)
            if (k.target == a.utf8)
                text = k.data;
        say("kept " + hex(text));
        // A request that names no property is answered in its target's name,
        // as the X conventions have it (an answer naming none says it failed).
        answer(saving, saving.property != XCB_NONE ? saving.property : saving.target);
        save = false;
    };
    const auto next = [&] {
        if (wanted.empty())
            return saved();
        askFor(wanted.back());
    };
    const auto property = [&](xcb_atom_t *type, uint8_t *format) {
        std::string data;
        Reply<xcb_get_property_reply_t> p(xcb_get_property_reply(
            connection, xcb_get_property(connection, 1, window, a.into, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 24),
            nullptr));
        if (!p)
            return data;
        *type = p->type;
        *format = p->format;
        // Its length in bytes, whatever the format.
        data.assign(static_cast<const char *>(xcb_get_property_value(p.get())),
                    size_t(xcb_get_property_value_length(p.get())));
        return data;
    };

    for (;;) {
        while (xcb_generic_event_t *raw = xcb_poll_for_event(connection)) {
            std::unique_ptr<xcb_generic_event_t, Free> event(raw);
            switch (event->response_type & ~0x80) {
            case XCB_SELECTION_REQUEST: {
                const auto &r = *reinterpret_cast<xcb_selection_request_event_t *>(raw);
                if (r.selection == a.manager && r.target == a.saveTargets) {
                    say("asked");
                    if (silent || save) {
                        if (save)
                            answer(r, XCB_NONE);
                        break;
                    }
                    saving = r;
                    save = true;
                    taking.clear();
                    wanted.clear();
                    askFor(a.targets);
                } else if (r.selection == a.clipboard && ownsClipboard) {
                    // Someone pastes what it keeps.
                    if (r.target == a.targets) {
                        std::vector<xcb_atom_t> offered{a.targets};
                        for (const Kept &k : kept)
                            offered.push_back(k.target);
                        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, r.requestor, r.property,
                                            XCB_ATOM_ATOM, 32, uint32_t(offered.size()), offered.data());
                        answer(r, r.property);
                        break;
                    }
                    bool given = false;
                    for (const Kept &k : kept)
                        if (k.target == r.target && r.property != XCB_NONE) {
                            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, r.requestor, r.property, k.type,
                                                k.format, uint32_t(k.data.size() / (k.format / 8)), k.data.data());
                            given = true;
                        }
                    answer(r, given ? r.property : XCB_NONE);
                } else {
                    answer(r, XCB_NONE);
                }
                break;
            }
            case XCB_SELECTION_NOTIFY: {
                const auto &n = *reinterpret_cast<xcb_selection_notify_event_t *>(raw);
                if (!save || n.requestor != window || n.selection != a.clipboard)
                    break;
                xcb_atom_t type = XCB_NONE;
                uint8_t format = 8;
                const std::string data = n.property != XCB_NONE ? property(&type, &format) : std::string();
                if (n.target == a.targets) {
                    // What to take: every target offered but those that
                    // describe the selection or act on it.
                    if (type == XCB_ATOM_ATOM && format == 32)
                        for (size_t i = 0; i + 4 <= data.size(); i += 4) {
                            xcb_atom_t t;
                            std::memcpy(&t, data.data() + i, 4);
                            if (t != a.targets && t != a.multiple && t != a.timestamp && t != a.saveTargets
                                && t != a.deleteAtom)
                                wanted.insert(wanted.begin(), t);
                        }
                    next();
                    break;
                }
                if (wanted.empty() || n.target != wanted.back())
                    break;
                wanted.pop_back();
                // A target sent in parts (INCR, a large one) is not kept:
                // the keeper is for the texts the tests and the bench copy.
                if (n.property != XCB_NONE && type != a.incr && type != XCB_NONE && format)
                    taking.push_back(Kept{n.target, type, format, data});
                next();
                break;
            }
            case XCB_SELECTION_CLEAR: {
                const auto &c = *reinterpret_cast<xcb_selection_clear_event_t *>(raw);
                // Another program copied: what it kept is no longer the
                // clipboard.
                if (c.selection == a.clipboard) {
                    ownsClipboard = false;
                    kept.clear();
                }
                break;
            }
            default:
                break;
            }
        }
        if (xcb_connection_has_error(connection))
            return 4;
        pollfd watched[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0)
            continue;
        // Its input closed: whoever started it is done with it.
        char c;
        if ((watched[1].revents & (POLLIN | POLLHUP)) && ::read(STDIN_FILENO, &c, 1) <= 0)
            return 0;
    }
}
