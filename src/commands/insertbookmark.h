// Tools > Insert Bookmark: asks for a name and writes a bookmark marker at the caret of the active document.
#pragma once

class MainWindow;

// Asks until the name is acceptable or the person gives none, then replaces
// the active document's source selection with the marker. With no document
// open nothing is written.
void InsertBookmark(MainWindow *main);
