// The work feature folders lend the main window: wiring done as it is built, and named operations its own members hand on to.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class MainWindow;

// A feature folder registers here, from its own registration function, what
// it does inside the main window: controls and menu items it wires when the
// window is built, and the operations that the main window's public members
// (those tests and other parts call by the names the window has always had)
// hand on to. The main window knows the names, never the folders.
class CommandRegistry
{
public:
    using Wiring = std::function<void(MainWindow &)>;
    using Command = std::function<void(MainWindow &, int index)>;
    using TextFunction = std::function<QString(const QString &)>;

    static CommandRegistry &instance();

    // Runs on every main window as it is built, in the order registered.
    void addWiring(Wiring wiring);
    void wire(MainWindow &main) const;

    // A named operation; index is the menu array member, else -1.
    void addCommand(const QString &name, Command command);
    bool hasCommand(const QString &name) const;
    // Runs it; false when nothing registered the name.
    bool run(const QString &name, MainWindow &main, int index = -1) const;

    // A named operation on a text.
    void addFunction(const QString &name, TextFunction function);
    QString call(const QString &name, const QString &text) const;

private:
    CommandRegistry() = default;
    QList<Wiring> m_wirings;
    QHash<QString, Command> m_commands;
    QHash<QString, TextFunction> m_functions;
};
