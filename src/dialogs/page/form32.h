// ADO reference window: the ADO object model, whose member names a click writes at the caret.
#pragma once

#include "dialogs/page/referencewindow.h"

// The tree's nodes in the order they are added: the root, then each object
// followed by its members (properties, collection members, then methods).
const QList<ReferenceNode> &AdoReferenceNodes();

class Form32 : public ReferenceWindow
{
    Q_OBJECT
public:
    explicit Form32(MainWindow *main);

protected:
    // The root and the six objects, told by their text.
    bool isHeading(const QTreeWidgetItem *node) const override;
    // Straight over the source editor's selection: a member name is code, so
    // no tag case applies, and it lands in the source in every view.
    void deliver(frmDocument *doc, const QString &text) override;
};
