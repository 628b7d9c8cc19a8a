// A window's control read by its name in one expression: a missing control reads as a note, so a comparison fails instead of crashing the test.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// The property (its text, its tool tip) of parent's child of that name, as
// text; "(no control <name>)" when parent has no such child.
inline QString ChildProperty(const QObject *parent, const QString &name, const char *property = "text")
{
    const QObject *child = parent ? parent->findChild<QObject *>(name) : nullptr;
    return child ? child->property(property).toString() : QStringLiteral("(no control ") + name + u')';
}
