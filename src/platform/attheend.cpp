#include "platform/attheend.h"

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

void run()
{
    // Work may register more (or end its owner) as it runs: take the list first.
    while (!registered().empty()) {
        std::vector<Work> list = std::exchange(registered(), {});
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if (!it->owned || it->owner)
                it->work();
    }
}

} // namespace AtTheEnd
