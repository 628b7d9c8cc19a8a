// Page Overview window: the element tree of the document's preview copy, with the markup of a clicked element.
#pragma once

#include "widgets/insertdialog.h"

#include <QHash>
#include <QIcon>

class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWebEnginePage;

class frmOverView : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmOverView(MainWindow *main);
    ~frmOverView() override;

    // The roles a row keeps its key and pictures under.
    enum Role { KeyRole = Qt::UserRole, ImageRole, ExpandedImageRole };

    // The folder the tree's pictures are read from.
    static QString pictureFolder();

    void Wb_DocumentComplete(bool ok);
    void tvwView_NodeClick(QTreeWidgetItem *node);

    QTreeWidget *tvwView;
    QPlainTextEdit *statBar;
    // Loads the preview copy; it has no view, so nothing of it is ever shown.
    QWebEnginePage *Wb;

    void done(int result) override;

private:
    void buildTree();

    QIcon m_pictures[4]; // by picture number, 1 to 3
    bool m_closed = false;
    int m_published = 0; // the page as served at the window's own host
};
