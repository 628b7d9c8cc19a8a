// Test helpers that drive the Options dialog as a person does: its page tree and its boxes.
#pragma once

#include "app/frmmain.h"
#include "options/frmoptions.h"

#include <QAbstractButton>
#include <QTest>
#include <QTreeWidget>

// A loaded dialog shown and active, the way exec() would show it.
inline frmOptions *openDialog(frmMain &main)
{
    auto *dlg = new frmOptions(&main);
    dlg->Form_Load();
    dlg->show();
    dlg->activateWindow();
    if (!QTest::qWaitForWindowActive(dlg))
        qWarning("the Options dialog did not become active");
    return dlg;
}

// Clicks a node of the page tree.
inline void clickNode(frmOptions *dlg, const QString &text)
{
    const QList<QTreeWidgetItem *> found = dlg->TreeView1->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    const QRect r = dlg->TreeView1->visualItemRect(found.first());
    QTest::mouseClick(dlg->TreeView1->viewport(), Qt::LeftButton, {}, r.center());
}

// Clicks a check box or option button on its box (the buttons are wider
// than their captions).
inline void clickBox(QAbstractButton *b)
{
    QVERIFY(b);
    QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}
