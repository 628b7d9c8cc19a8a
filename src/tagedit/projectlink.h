// The address of a file the tag editors pick, as a link from the folder the Project layer shows.
#pragma once

#include <QString>

// Relative where the file and the Project layer's folder share a folder,
// else the path itself.
QString LinkFromProjectFolder(const QString &file);
