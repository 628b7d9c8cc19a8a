#include "platform/accounts.h"

#include <QMutex>

#include <cerrno>
#include <utility>
#include <vector>

#include <pwd.h>

namespace {

Accounts::Lister &listerSlot()
{
    static Accounts::Lister lister;
    return lister;
}

// The most room one account's entry is given before the list is taken as
// broken rather than the entry as long.
constexpr size_t MostRoom = size_t(1) << 20;

std::optional<QList<Accounts::Account>> systemAccounts()
{
    // The system keeps one place in the list for the whole process: two
    // walks at once would each see part of it.
    static QMutex walking;
    const QMutexLocker hold(&walking);
    QList<Accounts::Account> accounts;
    std::vector<char> room(4096);
    bool whole = true;
    ::setpwent();
    for (;;) {
        passwd pw {};
        passwd *got = nullptr;
        const int err = ::getpwent_r(&pw, room.data(), room.size(), &got);
        if (err == ERANGE && room.size() < MostRoom) {
            // The same entry again, with room enough for it.
            room.resize(room.size() * 2);
            continue;
        }
        if (err == ENOENT)
            break;
        if (err != 0 || !got) {
            whole = false;
            break;
        }
        accounts.append({got->pw_uid, got->pw_gid});
    }
    ::endpwent();
    if (!whole)
        return std::nullopt;
    return accounts;
}

} // namespace

std::optional<QList<Accounts::Account>> Accounts::all()
{
    if (const Lister &lister = listerSlot())
        return lister();
    return systemAccounts();
}

std::optional<bool> Accounts::otherWithPrimaryGroup(gid_t gid, uid_t uid)
{
    const std::optional<QList<Account>> accounts = all();
    if (!accounts)
        return std::nullopt;
    bool listsUid = false;
    for (const Account &account : *accounts) {
        if (account.uid == uid)
            listsUid = true;
        else if (account.group == gid)
            return true;
    }
    if (!listsUid)
        return std::nullopt;
    return false;
}

void Accounts::setLister(Lister lister)
{
    listerSlot() = std::move(lister);
}
