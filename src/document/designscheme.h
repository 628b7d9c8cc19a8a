// The address road by which the design view reads a page from disk: the page as HTML whatever its name, and the files it refers to.
#pragma once

#include <QUrl>

class QWebEngineProfile;

namespace DesignScheme {

// The address that shows content as an HTML page standing at path. Addresses
// relative to the page reach the files beside it, as from a file there.
QUrl PageUrl(const QString &path, const QByteArray &content);

// Makes the profile answer these addresses.
void Install(QWebEngineProfile *profile);

} // namespace DesignScheme
