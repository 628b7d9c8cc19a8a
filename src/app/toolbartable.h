// The designed buttons of the main window's toolbars: order, separators, tips, image keys and what each index runs.
#pragma once

#include <QList>
#include <QString>

// What a toolbar button does when clicked; the click handlers dispatch on the
// button's 1-based index through this table only.
enum class ToolCommand {
    None,            // a separator: does nothing
    NewDocument,     // new HTML document with its skeleton
    OpenDocument,    // the open dialog
    MenuItem,        // runs the command of the menu item named in `item`
    InsertPair,      // inserts `text` at the caret of the active document
    DesignCommand,   // sends `design` to the active document's design view
    StyleMenu,       // pops up the paragraph-style menu
    FontDialog,      // the font dialog
    ColorButton,     // colour by the Color setting
    TablePicker,     // the table picker below the button
    ToggleBorders,   // design view's table borders on or off
    ToggleDetails,   // design view's document details on or off
    FontColor,       // format toolbar: font colour
    RemoveFormat,    // format toolbar: remove format
    LocalFile,       // preview from the local file
    ServerFile,      // preview from the address field
};

struct ToolbarButtonSpec
{
    int index = 0;           // 1-based, separators included
    bool separator = false;
    QString tip;             // designed tip text
    QString image;           // key in the toolbar's image list
    ToolCommand command = ToolCommand::None;
    QString item;            // MenuItem: the menu item's objectName
    QString text;            // InsertPair: the pair of tags
    int design = 0;          // DesignCommand: the design view's command number
    bool checkable = false;  // carries a pressed state
    bool group = false;      // one of a button group: pressing one releases the others
    bool pressed = false;    // pressed as designed
};

// The toolbars by objectName: "NoWindows", "Picture1", "Toolbar1", "Toolbar2", "Toolbar3".
QStringList ToolbarNames();
// The buttons of one toolbar in order; empty for an unknown name.
const QList<ToolbarButtonSpec> &ToolbarButtons(const QString &toolbar);
// The button at a 1-based index; a separator-like None entry when out of range.
ToolbarButtonSpec ToolbarButtonAt(const QString &toolbar, int index);
// The image list a toolbar draws from: 1 for the preview toolbar, 2 for the others.
int ToolbarImageList(const QString &toolbar);
// objectName of a button's action and tool button: "Picture1Button25".
QString ToolbarButtonName(const QString &toolbar, int index);

// The design view's editing command numbers.
namespace DesignCommands {
constexpr int Bold = 5000;
constexpr int Indent = 5018;
constexpr int Italic = 5023;
constexpr int JustifyCenter = 5024;
constexpr int JustifyLeft = 5025;
constexpr int JustifyRight = 5026;
constexpr int OrderedList = 5030;
constexpr int Outdent = 5031;
constexpr int Underline = 5048;
constexpr int UnorderedList = 5051;
} // namespace DesignCommands
