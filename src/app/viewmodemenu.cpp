/*
 * Turns mode texts into menu item names and back through one small table, and steps from one mode
 * to the next. Texts are read with ViewModeFromText and written with ViewModeText, so no mode text
 * is spelled out here.
 */
#include "app/viewmodemenu.h"

#include "shell/viewmode.h"

namespace {
struct ModeItem
{
    ViewMode mode;
    const char *item;
};
// Row order is menu order, as ViewModeMenuItems copies it unchanged. ViewMode::Other has no row,
// which is why ViewModeMenuItem returns an empty string for it.
const ModeItem kModes[] = {
    {ViewMode::Split, "mnuSplitMode"},
    {ViewMode::Html, "mnuHtmlMode"},
    {ViewMode::Preview, "mnuPreviewMode"},
    {ViewMode::Design, "mnuDesignMode"},
};
} // namespace

QStringList ViewModeMenuItems()
{
    QStringList items;
    for (const ModeItem &m : kModes)
        items << QString::fromLatin1(m.item);
    return items;
}

QString ViewModeMenuItem(const QString &status)
{
    const ViewMode mode = ViewModeFromText(status);
    for (const ModeItem &m : kModes)
        if (mode == m.mode)
            return QString::fromLatin1(m.item);
    return QString();
}

QString ViewModeOfItem(const QString &item)
{
    for (const ModeItem &m : kModes)
        if (item == QLatin1String(m.item))
            return ViewModeText(m.mode);
    return QString();
}

QString NextViewMode(const QString &status)
{
    // No step leads into Design; after leaving it the cycle runs Split, Preview, Html, Split.
    switch (ViewModeFromText(status)) {
    case ViewMode::Design: return ViewModeText(ViewMode::Split);
    case ViewMode::Split: return ViewModeText(ViewMode::Preview);
    case ViewMode::Preview: return ViewModeText(ViewMode::Html);
    case ViewMode::Html: return ViewModeText(ViewMode::Split);
    case ViewMode::Other: break;
    }
    return status;
}

QString DesignToggledMode(const QString &status)
{
    return ViewModeText(ViewModeFromText(status) == ViewMode::Design ? ViewMode::Html : ViewMode::Design);
}
