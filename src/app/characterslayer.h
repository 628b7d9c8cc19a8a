// The toolbox's Special Characters and Project layers: a double-click inserts a character reference or a file of the document's folder.
#pragma once

#include <QObject>

class frmMain;
class QLabel;
class QListWidget;

// Handlers of `List7`, `listView1` and the label button `Button1(4)`, which the
// main window builds. The list of characters is filled here, and the file list
// follows the folder the active document writes into its "path" property.
class CharactersLayer : public QObject
{
    Q_OBJECT
public:
    explicit CharactersLayer(frmMain *main);

    // Inserts the reference of the chosen character at the caret.
    void List7_DblClick();
    // Inserts the chosen file as an image tag, or as a link around the
    // source editor's selection.
    void listView1_DblClick();
    // The label button "Transelate into charcode".
    void Button1_Click(int index);

    // Fills the file list with the names of the plain files of the folder in
    // its "path" property.
    void refreshFiles();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmMain *m;
    // The watched controls, kept apart from the main window: their events
    // still arrive while the main window is being torn down.
    QListWidget *m_files;
    QLabel *m_insertCodes;
};
