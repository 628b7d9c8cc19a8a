/*
 * Maps window names to factories; create() calls the factory anew each time, so keeping a single
 * instance is the caller's task.
 */
#include "shell/windowregistry.h"

WindowRegistry &WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

bool WindowRegistry::add(const QString &name, Factory factory)
{
    if (m_factories.contains(name)) {
        m_refused << name;
        return false;
    }
    m_factories.insert(name, std::move(factory));
    return true;
}

void WindowRegistry::replace(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

bool WindowRegistry::contains(const QString &name) const
{
    return m_factories.contains(name);
}

QStringList WindowRegistry::names() const
{
    // A hash has no dependable order, hence the sort.
    QStringList list = m_factories.keys();
    list.sort();
    return list;
}

QWidget *WindowRegistry::create(const QString &name, MainWindow *main) const
{
    const auto it = m_factories.constFind(name);
    // An empty factory also gives nullptr, as calling it would throw.
    return it == m_factories.constEnd() || !*it ? nullptr : (*it)(main);
}
