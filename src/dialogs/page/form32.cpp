/*
 * Supplies the ADO object tree and this window's answers to the questions ReferenceWindow leaves
 * open. Its tree has three levels, the root, the objects and their members, so headings are
 * recognised by their text and not by their depth. A delivered text goes to WriteOverSelection,
 * where the ASP window uses InsertAtCaret.
 */
#include "dialogs/page/form32.h"

#include "dialogs/elements/directwrite.h"

#include <QStringList>
#include <QTreeWidgetItem>

const QList<ReferenceNode> &AdoReferenceNodes()
{
    // Rows give the parent's key, their own key and the text. A row with a key stands before the
    // rows that name it as parent, and a new object should keep that order. Members carry no key,
    // so the same text may stand under several objects, as Execute() does under Connection and
    // Command.
    static const QList<ReferenceNode> nodes = {
        {"", "me", "ADO OBJECT MODEL"},
        {"me", "con", "Connection"},
        {"con", "", "Attribute"},
        {"con", "", "CommandTimeout"},
        {"con", "", "ConnectionString"},
        {"con", "", "ConnectionTimeout"},
        {"con", "", "DefaultDatabase"},
        {"con", "", "Isolation"},
        {"con", "", "Mode"},
        {"con", "", "Provider"},
        {"con", "", "Version"},
        {"con", "", "BeginTrans()"},
        {"con", "", "ComitTrans()"},
        {"con", "", "RollBackTrans()"},
        {"con", "", "Close()"},
        {"con", "", "Execute()"},
        {"con", "", "Open()"},
        {"me", "err", "Error"},
        {"err", "", "Description"},
        {"err", "", "HelpContext"},
        {"err", "", "HelpFile"},
        {"err", "", "NativeError "},
        {"err", "", "Number"},
        {"err", "", "Source"},
        {"err", "", "SQLState"},
        {"err", "", "Count"},
        {"err", "", "Item"},
        {"err", "", "Clear()"},
        {"me", "com", "Command"},
        {"com", "", "ActiveConnection"},
        {"com", "", "CommandText"},
        {"com", "", "CommandTimeout"},
        {"com", "", "CommandType"},
        {"com", "", "Prepared"},
        {"com", "", "CreateObject()"},
        {"com", "", "Execute()"},
        {"me", "par", "Parameter"},
        {"par", "", "Attributes"},
        {"par", "", "Direction"},
        {"par", "", "Name"},
        {"par", "", "NumericScale"},
        {"par", "", "Precision"},
        {"par", "", "Size"},
        {"par", "", "Type"},
        {"par", "", "Value"},
        {"par", "", "Count"},
        {"par", "", "Item"},
        {"par", "", "AppendChunk()"},
        {"par", "", "Append()"},
        {"par", "", "Delete()"},
        {"par", "", "Refresh()"},
        {"me", "rec", "Recordset"},
        {"rec", "", "AbsolutePage"},
        {"rec", "", "AbsolutePosition"},
        {"rec", "", "ActiveConnection"},
        {"rec", "", "BOF"},
        {"rec", "", "EOF"},
        {"rec", "", "Bookmark"},
        {"rec", "", "CacheSize"},
        {"rec", "", "CursorType"},
        {"rec", "", "EditMode"},
        {"rec", "", "Filter"},
        {"rec", "", "LockType"},
        {"rec", "", "MaxRecords"},
        {"rec", "", "PageCount"},
        {"rec", "", "PageSize"},
        {"rec", "", "RecordCount"},
        {"rec", "", "Source"},
        {"rec", "", "Status"},
        {"rec", "", "AddNew()"},
        {"rec", "", "CancelBatch()"},
        {"rec", "", "CancelUpdate()"},
        {"rec", "", "Clone()"},
        {"rec", "", "Close()"},
        {"rec", "", "delete()"},
        {"rec", "", "GetRows()"},
        {"rec", "", "Move()"},
        {"rec", "", "MoveFirst()"},
        {"rec", "", "MoveLast()"},
        {"rec", "", "MoveNext()"},
        {"rec", "", "MovePrevious()"},
        {"rec", "", "NextRecordset()"},
        {"rec", "", "Open()"},
        {"rec", "", "Requery()"},
        {"rec", "", "Resync()"},
        {"rec", "", "Supports()"},
        {"rec", "", "Update()"},
        {"rec", "", "UpdateBatch()"},
        {"me", "fld", "Field"},
        {"fld", "", "ActualSize"},
        {"fld", "", "Attribute"},
        {"fld", "", "DefinedSize"},
        {"fld", "", "Name"},
        {"fld", "", "NumericScale"},
        {"fld", "", "OriginalValue"},
        {"fld", "", "Precision"},
        {"fld", "", "Type"},
        {"fld", "", "UnderlyingValue"},
        {"fld", "", "Value"},
        {"fld", "", "Count"},
        {"fld", "", "Item"},
        {"fld", "", "AppendChunk()"},
        {"fld", "", "GetChunk()"},
        {"fld", "", "Refresh()"},
    };
    // The list is built on the first call and lives until the program ends, so the reference stays
    // valid for the window's whole life.
    return nodes;
}

Form32::Form32(MainWindow *main)
    : ReferenceWindow(main, "Form32", QStringLiteral("ADO Object"), AdoReferenceNodes(), 3165, 4140)
{
}

bool Form32::isHeading(const QTreeWidgetItem *node) const
{
    // These texts repeat the labels of the root and the objects in AdoReferenceNodes. A renamed or
    // added object must be changed in both places, or its node stops counting as a heading.
    static const QStringList headings = {
        QStringLiteral("ADO OBJECT MODEL"), QStringLiteral("Connection"), QStringLiteral("Error"),
        QStringLiteral("Command"), QStringLiteral("Parameter"), QStringLiteral("Recordset"),
        QStringLiteral("Field"),
    };
    // The whole text must match, case included: "Connection" is a heading, "ConnectionString" is
    // not. This works because no member bears exactly an object's name; a member called "Error"
    // would be taken for a heading wherever it stood.
    return headings.contains(node->text(0));
}

void Form32::deliver(frmDocument *doc, const QString &text)
{
    // Whatever is selected in the source is replaced by the member name.
    WriteOverSelection(doc, text);
}
