// The processes this program started, directly or through others, as the system lists them, each held by a descriptor of its own from the moment it is found.
#pragma once

#include "platform/heldprocess.h"

#include <vector>

namespace OwnProcesses {

// Every process running under root, this one unless named (children, their
// children, ...), parents before their children; zombies included. Each is
// held as it is found, as the child of a parent held before it, so what is
// later read of it or sent to it never reaches a process that took its
// number after it ended.
std::vector<HeldProcess> Descendants(qint64 root = 0);

} // namespace OwnProcesses
