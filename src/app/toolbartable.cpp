/*
 * Builds the button lists of the five toolbars once and answers lookups in them by toolbar name
 * and 1-based index. Small helpers each fill the fields that one kind of button needs, buildTables
 * strings their results together and numbers them, and tables keeps the result for the rest of the
 * run. The lookups only read that shared table, so a button's place in its list alone fixes its
 * index and its object name.
 */
#include "app/toolbartable.h"

#include <QHash>

namespace {

using C = ToolCommand;

// The command stays None, so a click dispatched on a separator's index does nothing.
ToolbarButtonSpec sep()
{
    ToolbarButtonSpec s;
    s.separator = true;
    return s;
}

ToolbarButtonSpec button(const char *tip, const char *image, ToolCommand command)
{
    ToolbarButtonSpec s;
    s.tip = QString::fromLatin1(tip);
    s.image = QString::fromLatin1(image);
    s.command = command;
    return s;
}

// The item text must match the menu item's objectName exactly, since the button has no other link
// to its command.
ToolbarButtonSpec menuButton(const char *tip, const char *image, const char *item)
{
    ToolbarButtonSpec s = button(tip, image, C::MenuItem);
    s.item = QString::fromLatin1(item);
    return s;
}

ToolbarButtonSpec pairButton(const char *tip, const char *image, const char *pair)
{
    ToolbarButtonSpec s = button(tip, image, C::InsertPair);
    s.text = QString::fromLatin1(pair);
    return s;
}

ToolbarButtonSpec designButton(const char *tip, const char *image, int command)
{
    ToolbarButtonSpec s = button(tip, image, C::DesignCommand);
    s.design = command;
    return s;
}

// The file and edit buttons the source and design toolbars share (1 to 11).
QList<ToolbarButtonSpec> fileAndEdit()
{
    return {
        button("New Document", "New", C::NewDocument),
        button("Open Document", "Open", C::OpenDocument),
        menuButton("Save Document", "Save", "mnuFileSave"),
        sep(),
        menuButton("Undo", "Undo", "mnuEditUndo"),
        menuButton("Redo", "Redo", "mnuEditmnuEditRedo"),
        sep(),
        menuButton("Cut", "Cut", "mnuEditCut"),
        menuButton("Copy", "Copy", "mnuEditCopy"),
        menuButton("Paste", "Paste", "mnuEditPaste"),
        sep(),
    };
}

QHash<QString, QList<ToolbarButtonSpec>> buildTables()
{
    QHash<QString, QList<ToolbarButtonSpec>> t;

    t["NoWindows"] = {
        button("New Document", "New", C::NewDocument),
        button("Open Document", "Open", C::OpenDocument),
    };

    // The shared part fills indexes 1 to 11, so Bold becomes 12 here and in the design toolbar
    // alike. Counting on with the separators, Color is 25 and Table 26.
    QList<ToolbarButtonSpec> source = fileAndEdit();
    source << pairButton("Bold", "Bold", "<B></B>")
           << pairButton("Italic", "Italic", "<I></I>")
           << pairButton("Underline", "Underline", "<U></U>")
           << sep()
           << pairButton("Align Left", "Left", "<div align=\"left\"></div>")
           << pairButton("Align Center", "Center", "<div align=\"center\"></div>")
           << pairButton("Align Right", "Right", "<div align=\"right\"></div>")
           << sep()
           << pairButton("Larger Font", "Big", "<BIG></BIG>")
           << pairButton("Smaller Font", "Small", "<SMALL></SMALL>")
           << button("Style", "Style", C::StyleMenu)
           << button("Font", "Font", C::FontDialog)
           << sep()
           << button("Color", "Color", C::ColorButton)
           << button("Table", "Table", C::TablePicker);
    t["Picture1"] = source;

    using namespace DesignCommands;
    QList<ToolbarButtonSpec> design = fileAndEdit();
    design << designButton("Bold", "Bold", Bold)
           << designButton("Italic", "Italic", Italic)
           << designButton("Underline", "Underline", Underline)
           << sep()
           << designButton("Align Left", "Left", JustifyLeft)
           << designButton("Align Center", "Center", JustifyCenter)
           << designButton("Align Right", "Right", JustifyRight)
           << sep()
           << designButton("Bulleted List", "Bullet", UnorderedList)
           << designButton("Numbered List", "Number", OrderedList)
           << designButton("Outdent", "Indent2", Outdent)
           << designButton("Indent", "Indent", Indent)
           << sep()
           << button("Table", "Table", C::TablePicker)
           << sep();
    // These two are built apart from the chain because they also need checkable set. They come
    // last, as indexes 27 and 28.
    ToolbarButtonSpec borders = button("Show Table Borders", "Border", C::ToggleBorders);
    borders.checkable = true;
    ToolbarButtonSpec details = button("Show Document Details", "Details", C::ToggleDetails);
    details.checkable = true;
    design << borders << details;
    t["Toolbar1"] = design;

    t["Toolbar2"] = {
        button("Font Color", "Color", C::FontColor),
        button("Remove Format", "removeformat", C::RemoveFormat),
    };

    // The two preview sources form one group, and just this one starts pressed, so the group
    // begins with a single choice made.
    ToolbarButtonSpec local = button("From Local File", "Local", C::LocalFile);
    local.checkable = local.group = local.pressed = true;
    ToolbarButtonSpec server = button("From server on internet", "Server", C::ServerFile);
    server.checkable = server.group = true;
    t["Toolbar3"] = {local, server};

    // Numbering waits until the lists are complete and counts separators too. A button put in the
    // middle of a list therefore shifts the index and the object name of those after it, and code
    // that uses fixed numbers must follow.
    for (auto it = t.begin(); it != t.end(); ++it)
        for (int i = 0; i < it->size(); ++i)
            (*it)[i].index = i + 1;
    return t;
}

const QHash<QString, QList<ToolbarButtonSpec>> &tables()
{
    // Built on the first call and not changed afterwards, which lets ToolbarButtons hand out
    // references into it.
    static const QHash<QString, QList<ToolbarButtonSpec>> t = buildTables();
    return t;
}

} // namespace

QStringList ToolbarNames()
{
    // Written out by hand because a QHash keeps no fixed order. A toolbar added to buildTables
    // must be added here as well.
    return {"NoWindows", "Picture1", "Toolbar1", "Toolbar2", "Toolbar3"};
}

const QList<ToolbarButtonSpec> &ToolbarButtons(const QString &toolbar)
{
    // Static, so that the reference returned for an unknown name stays valid after the call.
    static const QList<ToolbarButtonSpec> none;
    auto it = tables().find(toolbar);
    return it == tables().end() ? none : *it;
}

ToolbarButtonSpec ToolbarButtonAt(const QString &toolbar, int index)
{
    const QList<ToolbarButtonSpec> &buttons = ToolbarButtons(toolbar);
    // An unknown toolbar has an empty list, so every index ends here. The entry returned still
    // carries the index asked for, even 0 or a negative one.
    if (index < 1 || index > buttons.size()) {
        ToolbarButtonSpec none = sep();
        none.index = index;
        return none;
    }
    return buttons[index - 1];
}

int ToolbarImageList(const QString &toolbar)
{
    return toolbar == QLatin1String("Toolbar3") ? 1 : 2;
}

QString ToolbarButtonName(const QString &toolbar, int index)
{
    return QStringLiteral("%1Button%2").arg(toolbar).arg(index);
}
