/*
 * Finds the owner's one state object by its object name among direct children, creating it if
 * absent.
 */
#include "options/optionsstate.h"

OptionsState *OptionsState::of(QObject *owner)
{
    static const QString name = QStringLiteral("frmOptionsState");
    if (auto *s = owner->findChild<OptionsState *>(name, Qt::FindDirectChildrenOnly))
        return s;
    auto *s = new OptionsState(owner);
    s->setObjectName(name);
    return s;
}
