// Pieces the page-tag dialogs share: the browse button, editable lists and the rewrite of the selected tag.
#pragma once

#include <QString>
#include <QStringList>

class FButton;
class QComboBox;
class QWidget;
class frmDocument;
class MainWindow;

// A picture button with a folder on it, named name.
FButton *BrowseButton(QWidget *parent, const char *name);

// The folder picked files are made relative to: the one the project list
// shows, which follows the active document.
QString ProjectFolder(const MainWindow *main);

// Fills an editable list that takes any typed text and starts empty.
QComboBox *EditableList(QComboBox *box, const QStringList &items);

// Puts tag in place of the start tag selected in the document's source: one
// undo snapshot that still holds the old tag, then the selection is emptied
// and the tag goes in through InsertSourceText (tag and attribute names in
// the tag case). Emptying first keeps a value holding ">" from making the
// insert wrap the old tag into the new one. Safe in design view. Nothing
// happens without a document.
void ReplaceSelectedTag(frmDocument *doc, const QString &tag);
