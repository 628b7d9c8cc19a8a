/*
 * Turns the number of a transfer state into its English status line through a fixed table.
 */
#include "web/transferstate.h"

QString TransferStateText(int state)
{
    static const char *const kTexts[] = {
        "Looking up the IP address of the specified host computer.",
        "Successfully found the IP address.",
        "Connecting to the host computer.",
        "Successfully connected to the host computer.",
        "Sending a request to the host computer.",
        "Successfully sent the request.",
        "Receiving a response from the host computer.",
        "Successfully received a response from the host computer.",
        "Disconnecting from the host computer.",
        "Successfully disconnected from the host computer.",
        "An error occurred in communicating with the host computer.",
        "The request has completed and all data has been received.",
    };
    if (state < 1 || state > int(std::size(kTexts)))
        return QString();
    // States count from 1 and the table from 0, so state 1 reads entry 0 and state 12 entry 11;
    // the order of the texts must follow the state numbers.
    return QString::fromLatin1(kTexts[state - 1]);
}
