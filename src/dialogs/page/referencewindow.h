// Base of the floating reference windows: a fixed tree of snippets; a click on an entry puts its text into the active document.
#pragma once

#include <QList>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
class frmDocument;
class MainWindow;

// One node of a reference tree, in the order nodes are added: hung under the
// node whose key is parentKey (a root when parentKey is empty).
struct ReferenceNode
{
    const char *parentKey;
    const char *key;
    const char *text;
};

// A tool window owned by the main window, so it stays above it while the
// person keeps working in the documents. It builds its tree once, when it is
// made; the main window keeps the one instance while it is open and raises it
// on a second command; closing it destroys it (tree, expansions, selection).
class ReferenceWindow : public QWidget
{
    Q_OBJECT
public:
    // clientWidth, clientHeight: the first client size, in twips. The client
    // area is first placed 11325 x 900 twips from the screen's top left.
    ReferenceWindow(MainWindow *main, const char *name, const QString &caption,
                    const QList<ReferenceNode> &nodes, double clientWidth, double clientHeight);

    // The tree's item click: a heading does nothing; any other entry's text,
    // as it reads now, goes to the active document, whose visible view then
    // takes the focus. Without a document nothing changes.
    void TreeView1_NodeClick(QTreeWidgetItem *node);

    QTreeWidget *TreeView1;

protected:
    virtual bool isHeading(const QTreeWidgetItem *node) const = 0;
    virtual void deliver(frmDocument *doc, const QString &text) = 0;

private:
    MainWindow *m_main;
};

// Gives the keyboard focus to the view the document shows: the source editor
// in source and split view, the design view, or the preview.
void FocusVisibleView(frmDocument *doc);
