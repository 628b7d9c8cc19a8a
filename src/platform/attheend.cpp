#include "platform/attheend.h"

#include "platform/remover.h"

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

namespace {

struct Work
{
    QPointer<const QObject> owner;
    bool owned = false;
    std::function<void()> work;
};

// Taking apart what the work let go of (a page's copy, its report, the
// previews' folders) takes well under this even on a busy disk; what it
// cuts short goes at the next start.
constexpr int kRemovalBoundMs = 2000;
// What is removed from the end's beginning on, counted in names, is bounded
// as well: each costs the disk a moment (a tenth of a millisecond where freed
// blocks are discarded), and a quit waits for all it removes. A page's
// preview, a check's run folder and the like take under this; the many
// previews of a window of tiled pages may leave the rest for the next start.
constexpr int kRemovalBoundNames = 128;

bool hasBegun = false;

std::vector<Work> &registered()
{
    static std::vector<Work> list;
    return list;
}

} // namespace

namespace AtTheEnd {

void add(const QObject *owner, std::function<void()> work)
{
    std::vector<Work> &list = registered();
    // Owners gone since let go of their places, so a part that starts and
    // ends many things keeps the list short.
    std::erase_if(list, [](const Work &w) { return w.owned && !w.owner; });
    list.push_back({owner, owner != nullptr, std::move(work)});
}

void letGo()
{
    hasBegun = true;
    Remover::Hurry(kRemovalBoundNames);
    // Work may register more (or end its owner) as it runs: take the list first.
    while (!registered().empty()) {
        std::vector<Work> list = std::exchange(registered(), {});
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (!it->owned || it->owner)
                it->work();
    }
}

void run()
{
    letGo();
    Remover::Finish(kRemovalBoundMs);
}

bool begun()
{
    return hasBegun;
}

} // namespace AtTheEnd
