/*
 * Stores callables by name, or in a list for wirings, and runs them later against the main window
 * passed in; the registry itself keeps no window.
 */
#include "shell/commandregistry.h"

CommandRegistry &CommandRegistry::instance()
{
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::addWiring(Wiring wiring)
{
    m_wirings.append(std::move(wiring));
}

void CommandRegistry::wire(MainWindow &main) const
{
    for (const Wiring &w : m_wirings)
        if (w)
            w(main);
}

void CommandRegistry::addCommand(const QString &name, Command command)
{
    // A name registered again replaces the earlier command.
    m_commands.insert(name, std::move(command));
}

bool CommandRegistry::hasCommand(const QString &name) const
{
    return m_commands.contains(name);
}

bool CommandRegistry::run(const QString &name, MainWindow &main, int index) const
{
    const auto it = m_commands.constFind(name);
    // Calling an empty std::function would throw, so one counts as not registered here, although
    // hasCommand() still answers true for it.
    if (it == m_commands.constEnd() || !*it)
        return false;
    (*it)(main, index);
    return true;
}

void CommandRegistry::addFunction(const QString &name, TextFunction function)
{
    m_functions.insert(name, std::move(function));
}

QString CommandRegistry::call(const QString &name, const QString &text) const
{
    const auto it = m_functions.constFind(name);
    return it == m_functions.constEnd() || !*it ? QString() : (*it)(text);
}
