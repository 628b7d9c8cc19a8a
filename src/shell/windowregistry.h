// The windows of the program by the names the menus use: who builds each one.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class MainWindow;
class QWidget;

// Each feature folder fills it from its own registration function (the
// composition root beside main.cpp calls them all); the main window builds a
// window from it on first use. A name nobody registered is a window the
// program does not have: its menu items stay disabled.
class WindowRegistry
{
public:
    using Factory = std::function<QWidget *(MainWindow *)>;

    // The one registry of the program.
    static WindowRegistry &instance();

    // Registers the builder of a window. A name that is already registered
    // is refused: the first builder stays, the name joins refused() and the
    // answer is false. Two folders claiming one name is a fault of the
    // program, never a way to replace a window.
    bool add(const QString &name, Factory factory);
    // Puts a stand-in in place of a window, registered or not: for tests
    // that plant windows of their own.
    void replace(const QString &name, Factory factory);
    bool contains(const QString &name) const;
    // The names of every window registered, sorted.
    QStringList names() const;
    // The names add() refused because they were registered already, in the
    // order refused.
    QStringList refused() const { return m_refused; }
    // A new window built for main; nullptr when the name is not registered.
    QWidget *create(const QString &name, MainWindow *main) const;

private:
    QHash<QString, Factory> m_factories;
    QStringList m_refused;
};
