// The recent-address list a dialog writes back: what it read and the addresses just used, in one case-blind order.
#pragma once

#include <QStringList>

// The entries and every added address (an empty one too), ordered without
// regard to case; equal entries end up side by side, where the next reading
// of Files.dat drops the repeats.
QStringList SortedAddresses(const QStringList &entries, const QStringList &added);
