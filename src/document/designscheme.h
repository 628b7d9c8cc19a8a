// The address road by which the design view reads a page from disk: the page as HTML whatever its name, and the files it refers to.
#pragma once

#include <QUrl>

class QWebEngineProfile;

namespace DesignScheme {

// The address that shows the file at path as an HTML page. Addresses relative
// to the page reach the files beside it, as from the file itself.
QUrl PageUrl(const QString &path);

// Makes the profile answer these addresses.
void Install(QWebEngineProfile *profile);

} // namespace DesignScheme
