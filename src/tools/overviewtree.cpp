/*
 * Turns a page's nodes into tree rows, and a row's key back into markup. The answer to
 * OverviewNodesScript is read by OverviewNodesFromScript and laid out by BuildOverviewTree; later
 * OverviewKeyIndex gives the index for OverviewMarkupScript, whose answer OverviewMarkupFromScript
 * makes into text. The node's position in the walk is all that links the two scripts, so a page
 * changed in between can answer with a different node.
 */
#include "tools/overviewtree.h"

#include <QStringView>

#include <utility>

namespace {

QString Key(int index)
{
    return QLatin1Char('k') + QString::number(index);
}

int Image(const OverviewNode &node)
{
    return node.hasChildren ? ImageParent : ImageLeaf;
}

// The page's nodes in document order, as one walk: elements, comments and the
// doctype. Both scripts walk the same way, so an index means the same node.
const char kWalk[] = R"(
    var walker = document.createTreeWalker(document,
        NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_COMMENT | NodeFilter.SHOW_DOCUMENT_TYPE);
    var tagOf = function (node) {
        return node.nodeType === Node.ELEMENT_NODE ? String(node.tagName).toUpperCase() : '!';
    };
)";

} // namespace

OverviewTree BuildOverviewTree(const QList<OverviewNode> &nodes)
{
    OverviewTree tree;
    const int count = int(nodes.size());
    int html = 0;
    // The match is case-sensitive and relies on the upper-case tags the script sends.
    while (html < count && nodes[html].tag != QLatin1String("HTML"))
        ++html;
    // Marks the nodes that have a row; a child is placed only under a marked parent.
    QList<bool> added(count, false);
    for (int i = 0; i < html; ++i) {
        if (nodes[i].tag.isEmpty())
            continue;
        tree.items.append({Key(i), nodes[i].tag, Image(nodes[i]), ImageExpanded, QString()});
        added[i] = true;
    }
    if (html == count)
        return tree;

    // The children of every node, in document order, for the depth-first walk.
    QList<QList<int>> children(count);
    for (int i = 0; i < count; ++i) {
        const int parent = nodes[i].parent;
        if (parent >= 0 && parent < count && parent != i)
            children[parent].append(i);
    }
    // An explicit stack: a deeply nested page must not exhaust the call stack.
    QList<int> stack{html};
    while (!stack.isEmpty()) {
        const int i = stack.takeLast();
        if (added[i])
            continue; // a malformed answer may name a node twice
        const OverviewNode &node = nodes[i];
        if (node.tag.isEmpty())
            continue;
        // Only the starting HTML node can get here, since nodes reached through children have a
        // parent of 0 or more. It gets the parent picture even when childless.
        if (node.parent < 0) {
            tree.items.append({Key(i), node.tag, ImageParent, ImageExpanded, QString()});
            if (tree.selectedKey.isEmpty())
                tree.selectedKey = Key(i);
        } else {
            // This decides for an HTML node that names a parent: without a row for that parent,
            // nothing of its subtree is listed.
            if (node.parent >= count || !added[node.parent])
                continue;
            tree.items.append({Key(i), node.tag, Image(node), ImageExpanded, Key(node.parent)});
        }
        added[i] = true;
        // Pushed last to first because the stack hands back the newest: for children 4 and 7, 4 is
        // taken first and its descendants are listed before 7.
        const QList<int> &kids = children[i];
        for (auto it = kids.crbegin(); it != kids.crend(); ++it)
            stack.append(*it);
    }
    return tree;
}

int OverviewKeyIndex(const QString &key)
{
    if (key.size() < 2)
        return -1;
    // "k12" gives 12, while "kx" and "k-1" give -1. The first letter is not checked, nor is the
    // index held against the page; the markup script answers null for one past the end.
    bool ok = false;
    const int index = QStringView(key).mid(1).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

QString OverviewMarkup(const QString &tag, const QString &innerHtml, const QString &outerHtml)
{
    // Attributes are not shown in this case: an IMG gives "<img>", and a doctype, whose inner
    // markup is sent empty, gives "<!>".
    if (innerHtml.isEmpty())
        return QLatin1Char('<') + tag.toLower() + QLatin1Char('>');
    QString markup = outerHtml.toLower();
    // Pairs go before single line feeds; the other way round would leave their carriage returns
    // behind.
    markup.remove(QStringLiteral("\r\n"));
    // The engine hands line breaks back as the parser stored them, a line
    // feed alone; they go too, so the markup stands on one line.
    markup.remove(QLatin1Char('\n'));
    return markup;
}

QString OverviewNodesScript()
{
    // The document itself is never in the index map, so its direct children get parent -1. Text
    // nodes are not walked and do not count as children: a doctype, then HTML holding an empty
    // HEAD and a BODY with only text, gives ["!", -1, false], ["HTML", -1, true], ["HEAD", 1,
    // false], ["BODY", 1, false].
    return QStringLiteral("(function () {") + QString::fromLatin1(kWalk) + QStringLiteral(R"(
    var index = new Map();
    var out = [];
    for (var node = walker.nextNode(); node; node = walker.nextNode()) {
        index.set(node, out.length);
        var parent = index.has(node.parentNode) ? index.get(node.parentNode) : -1;
        var children = false;
        for (var c = node.firstChild; c && !children; c = c.nextSibling)
            children = c.nodeType === Node.ELEMENT_NODE || c.nodeType === Node.COMMENT_NODE;
        out.push([tagOf(node), parent, children]);
    }
    return out;
})())");
}

QList<OverviewNode> OverviewNodesFromScript(const QVariant &answer)
{
    QList<OverviewNode> nodes;
    if (answer.typeId() != QMetaType::QVariantList)
        return nodes;
    const QVariantList rows = answer.toList();
    nodes.reserve(rows.size());
    for (const QVariant &row : rows) {
        OverviewNode node;
        const QVariantList fields = row.toList();
        bool ok = false;
        // A row without exactly three fields leaves ok false, which also keeps the test below from
        // reading fields[0]. Every turn appends one node, so nodes.size() is this row's own index:
        // row 3 may name parents 0 to 2.
        const int parent = fields.size() == 3 ? fields[1].toInt(&ok) : -1;
        // A parent always comes before its child in document order.
        if (ok && parent < nodes.size() && fields[0].typeId() == QMetaType::QString) {
            node.tag = fields[0].toString();
            node.parent = parent < 0 ? -1 : parent;
            node.hasChildren = fields[2].toBool();
        }
        nodes.append(node);
    }
    return nodes;
}

QString OverviewMarkupScript(int index)
{
    // The arg call binds to the last literal alone, so the index fills only the %1 that becomes
    // the wanted argument. The walk counts every node it passes, as the listing does, to keep the
    // positions equal.
    return QStringLiteral("(function (wanted) {") + QString::fromLatin1(kWalk) + QStringLiteral(R"(
    var i = 0;
    for (var node = walker.nextNode(); node; node = walker.nextNode(), ++i) {
        if (i !== wanted)
            continue;
        if (node.nodeType === Node.ELEMENT_NODE)
            return [tagOf(node), node.innerHTML, node.outerHTML];
        if (node.nodeType === Node.COMMENT_NODE)
            return ['!', node.data, '<!--' + node.data + '-->'];
        return ['!', '', new XMLSerializer().serializeToString(node)];
    }
    return null;
})(%1))").arg(index);
}

std::optional<QString> OverviewMarkupFromScript(const QVariant &answer)
{
    const QVariantList fields = answer.toList();
    if (answer.typeId() != QMetaType::QVariantList || fields.size() != 3)
        return std::nullopt;
    // Checked before use because toString gives an empty string for a type it can't convert, and
    // an empty inner markup would pass for a childless node.
    for (const QVariant &field : fields) {
        if (field.typeId() != QMetaType::QString)
            return std::nullopt;
    }
    return OverviewMarkup(fields[0].toString(), fields[1].toString(), fields[2].toString());
}
