// The status lines of the transfer states, shared by the windows that fetch from the web.
#pragma once

#include <QString>

// The line for a transfer state (1 to 12, see TransferStates); empty for any
// other number, which adds no line.
QString TransferStateText(int state);
