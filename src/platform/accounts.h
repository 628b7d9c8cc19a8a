// The accounts the system lists, each with its primary group: who else may act through a group unlisted among its members.
#pragma once

#include <QList>

#include <functional>
#include <optional>

#include <sys/types.h>

// An account acts through its primary group whether or not the group lists
// it as a member (useradd -g): a group is no one else's only where no other
// account has it either way. The accounts are walked one by one
// (getpwent_r); a directory that cannot list them whole leaves the question
// open, and the caller takes the group as shared.
namespace Accounts {

struct Account
{
    uid_t uid = 0;
    gid_t group = 0;  // its primary group
};

// Every account the system lists; nullopt when the list cannot be had whole.
std::optional<QList<Account>> all();

// Whether an account of another user than uid has gid as its primary group:
// true, false, or nullopt when the accounts cannot be listed (a list that
// lacks uid itself is not whole: the directory does not list its accounts).
std::optional<bool> otherWithPrimaryGroup(gid_t gid, uid_t uid);

// Tests stand in for the system's list, since they cannot add accounts to
// it: the function answers all(). An empty function restores the system's.
using Lister = std::function<std::optional<QList<Account>>()>;
void setLister(Lister lister);

} // namespace Accounts
