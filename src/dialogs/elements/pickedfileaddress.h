// The address a dialog puts in its box for a file the person picked: relative to the active document's folder, or absolute for an untitled document.
#pragma once

#include <QString>

class MainWindow;

// For a saved document: the file's address relative to the folder the main
// window's project list shows (the active document's folder), or the full
// path when it cannot be made relative. For an untitled document, whose
// folder is not known yet: says so, then gives "file://" and the full path.
// Without a document: the full path.
QString AddressOfPickedFile(MainWindow *main, const QString &file);
