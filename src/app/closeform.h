// Closing a window the way the address prompt does: every control shown, the window closed, the caller's reference cleared.
#pragma once

#include <QPointer>
#include <QWidget>

void CloseForm(QPointer<QWidget> &form);
