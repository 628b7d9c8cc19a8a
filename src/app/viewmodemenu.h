// The four view modes as the View menu names them, and the two mode-stepping rules.
#pragma once

#include <QString>
#include <QStringList>

// The View > View Mode items, in menu order.
QStringList ViewModeMenuItems();
// The item that carries the check mark for a document's mode ("Split" gives
// "mnuSplitMode"); empty for any other text ("PreviewW", no document), which
// leaves the marks as they are.
QString ViewModeMenuItem(const QString &status);
// The mode an item writes ("mnuDesignMode" gives "Design"); empty for others.
QString ViewModeOfItem(const QString &item);
// Steps to the next mode: Design to Split, Split to Preview, Preview to HTML,
// HTML to Split; any other text is kept.
QString NextViewMode(const QString &status);
// Design view on and off: Design goes to HTML, every other mode to Design.
QString DesignToggledMode(const QString &status);
