/*
 * Supplies the ASP snippets and the two choices that set this window apart from other reference
 * windows: which nodes are headings and how a text reaches the document. The tree and the clicks
 * are left to ReferenceWindow, which gets the node list through the constructor.
 */
#include "dialogs/page/form31.h"

#include "document/insertroutines.h"

#include <QTreeWidgetItem>

const QList<ReferenceNode> &AspReferenceNodes()
{
    // Each row holds its parent's key, its own key and its text. An empty parent key puts the row
    // at the top, and snippets have no key because nothing hangs below them.
    static const QList<ReferenceNode> nodes = {
        {"", "rsp", "Response Collection Methods"},
        {"", "rqs", "Request Object Methods"},
        {"", "main", "Global.asa"},
        {"", "dad", "session level"},
        {"", "mom", "Application level"},
        {"main", "", "Application_onStart()"},
        {"main", "", "Session_onStart()"},
        {"main", "", "Session_onEnd()"},
        {"main", "", "Application_onEnd()"},
        {"mom", "", "Application( QUOTES ConnectionString)= QUOTES DSN= dsn"},
        {"mom", "", "Application( QUOTES ConnectionTimeOut)=  value"},
        {"mom", "", "Application( QUOTES CommandTimeOut)= value"},
        {"mom", "", "Application( QUOTES RunTimeUserName)= QUOTES name"},
        {"mom", "", "Application( QUOTES RunTimePassWord)= QUOTES password"},
        {"dad", "", "Session.Abandon"},
        {"dad", "", "Session.Contents( Key )"},
        {"dad", "", "Session.StaticObject( Key )"},
        {"rsp", "", "Response.Write"},
        {"rsp", "", "Response.BinaryWrite"},
        {"rsp", "", "Response.Clear"},
        {"rsp", "", "Response.End"},
        {"rsp", "", "Response.Flush"},
        {"rsp", "", "Response.Redirect"},
        {"rsp", "", "Response.AddHeader"},
        {"rsp", "", "Response.AppendToLog"},
        {"rqs", "", "MyByteCount=Request.TotalBytes"},
        {"rqs", "", "MyBinArray=Request.BinaryRead( Count Variable )"},
    };
    return nodes;
}

Form31::Form31(MainWindow *main)
    : ReferenceWindow(main, "Form31", QStringLiteral("ASP Function List"), AspReferenceNodes(), 3300, 4245)
{
}

bool Form31::isHeading(const QTreeWidgetItem *node) const
{
    // Being at the top is test enough while the tree has two levels; a category nested inside
    // another would be taken for a snippet.
    return node->parent() == nullptr;
}

void Form31::deliver(frmDocument *doc, const QString &text)
{
    InsertAtCaret(doc, text);
}
