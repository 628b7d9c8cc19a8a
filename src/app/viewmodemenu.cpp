#include "app/viewmodemenu.h"

namespace {
struct ModeItem
{
    const char *mode;
    const char *item;
};
const ModeItem kModes[] = {
    {"Split", "mnuSplitMode"},
    {"HTML", "mnuHtmlMode"},
    {"Preview", "mnuPreviewMode"},
    {"Design", "mnuDesignMode"},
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
    for (const ModeItem &m : kModes)
        if (status == QLatin1String(m.mode))
            return QString::fromLatin1(m.item);
    return QString();
}

QString ViewModeOfItem(const QString &item)
{
    for (const ModeItem &m : kModes)
        if (item == QLatin1String(m.item))
            return QString::fromLatin1(m.mode);
    return QString();
}

QString NextViewMode(const QString &status)
{
    if (status == QLatin1String("Design"))
        return QStringLiteral("Split");
    if (status == QLatin1String("Split"))
        return QStringLiteral("Preview");
    if (status == QLatin1String("Preview"))
        return QStringLiteral("HTML");
    if (status == QLatin1String("HTML"))
        return QStringLiteral("Split");
    return status;
}

QString DesignToggledMode(const QString &status)
{
    return status == QLatin1String("Design") ? QStringLiteral("HTML") : QStringLiteral("Design");
}
