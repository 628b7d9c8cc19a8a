// Where the product's web forum lives.
#pragma once

#include <QUrl>

// The forum's start page: "http://", the forum host and the fixed forum path.
// The host is TARNEL_FORUM_HOST (host, optionally with ":port") when that is
// set, else a placeholder of the reserved .invalid domain, so a build that was
// never told the real server asks no one's server at all.
QUrl ForumAddress();
