// The main window's menu bar and pop-up menus as one table: names, captions, shortcuts and starting states.
#pragma once

#include <QList>
#include <QString>

struct MenuEntry
{
    enum Flag : unsigned {
        None = 0,
        Separator = 1,   // a dividing line
        Disabled = 2,    // starts disabled
        Checked = 4,     // starts with a check mark
        Hidden = 8,      // starts hidden
        Checkable = 16,  // carries a check mark that may come and go
        Popup = 32,      // a pop-up menu, not on the menu bar
    };
    QString parent;   // objectName of the menu holding it; empty for the menu bar and pop-ups
    QString name;     // objectName (empty for an unnamed separator)
    QString caption;  // with "&" before the access key
    QString shortcut; // QKeySequence text, empty for none
    unsigned flags = None;
    int index = -1;   // position in a menu array (mnuBrowser, mnuTidyPreset), else -1
};

// Every menu, item and separator, in menu order: a menu's entry comes before its items.
const QList<MenuEntry> &MenuTable();

// True when some entry names this one as its parent.
bool MenuHasItems(const QString &name);
