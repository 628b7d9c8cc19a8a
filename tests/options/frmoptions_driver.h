// Test helpers that drive the Options dialog as a person does: its tree, its boxes, and the dialog while exec() runs.
#pragma once

#include "options/frmoptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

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

// Runs act on the Options dialog once it is up as the modal window; cancels
// it afterwards should act have left it open, so a failed step cannot hang the run.
inline void whenOptionsOpen(std::function<void(frmOptions *)> act)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto *dlg = qobject_cast<frmOptions *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<frmOptions> guard = dlg;
        // Without a window manager (Xvfb) the dialog asks for the focus itself.
        dlg->activateWindow();
        if (QTest::qWaitForWindowActive(dlg))
            act(dlg);
        if (guard && guard->isVisible())
            guard->cmdCancel->click();
    });
    poll->start(20);
}
