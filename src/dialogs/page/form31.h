// ASP reference window: ready-made ASP statements and procedure headers, inserted at the caret with a click.
#pragma once

#include "dialogs/page/referencewindow.h"

// The tree's nodes in the order they are added: five categories, then the
// snippets (each text is at once its label and what it inserts).
const QList<ReferenceNode> &AspReferenceNodes();

class Form31 : public ReferenceWindow
{
    Q_OBJECT
public:
    explicit Form31(MainWindow *main);

protected:
    // The five categories.
    bool isHeading(const QTreeWidgetItem *node) const override;
    // Through the shared insert road: tag case, design view and the modified mark.
    void deliver(frmDocument *doc, const QString &text) override;
};
