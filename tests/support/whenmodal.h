// Test helper: acts on a modal dialog while the exec() that shows it runs.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs act on the modal dialog of type T once it is up, then returns control
// to the caller, which starts the dialog (a menu command, a click). Closes the
// dialog afterwards should act have left it open, so a failed step cannot hang
// the run. On a real X server without a window manager the dialog asks for
// the focus itself first (activate); act is skipped when it never gets it.
template<class T = QDialog>
void whenModalOpens(std::function<void(T *)> act, bool activate = false)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, activate] {
        auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<T> guard = dlg;
        if (activate) {
            dlg->activateWindow();
            // The X server may answer late on a busy machine: a generous wait
            // costs nothing when the focus comes at once.
            if (QTest::qWaitForWindowActive(dlg, 30000))
                act(dlg);
        } else {
            act(dlg);
        }
        if (guard && guard->isVisible())
            guard->close();
    });
    poll->start(20);
}
