// Page overview: the element tree of a page as the browser engine built it, made into tree-view rows.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// One node of the page in document order: an element, a comment or the
// doctype. Comments and the doctype are named "!"; comments count as
// elements here, so they make their parent a parent.
struct OverviewNode
{
    QString tag;        // upper case
    int parent = -1;    // index of the parent node; -1 at the top of the page
    bool hasChildren = false;
};

// The three pictures of the tree's image list.
enum OverviewImage { ImageExpanded = 1, ImageParent = 2, ImageLeaf = 3 };

// One row of the tree, in the order rows are added (a parent always before
// its children).
struct OverviewItem
{
    QString key;        // "k" and the node's index
    QString text;       // the tag name
    int image = ImageLeaf;
    int expandedImage = ImageExpanded;
    QString parentKey;  // empty for a row at the top level
};

struct OverviewTree
{
    QList<OverviewItem> items;
    QString selectedKey; // the HTML row; empty when there is none
};

// The rows for the nodes (indexed by their position in the list): every node
// before the first HTML at the top level, then HTML and, depth first, all its
// descendants. Nodes after HTML that are not inside it are left out, and so
// are a node with no tag (one that could not be read) and a node whose
// parent has no row.
OverviewTree BuildOverviewTree(const QList<OverviewNode> &nodes);

// The node index a row's key stands for; -1 when it names none.
int OverviewKeyIndex(const QString &key);

// What the markup pane shows for a clicked node: "<tag>" in lower case when
// it has no inner markup, else its outer markup in lower case on one line.
QString OverviewMarkup(const QString &tag, const QString &innerHtml, const QString &outerHtml);

// The script that lists a page's nodes, and the reading of its answer (a
// list of [tag, parent, hasChildren] triples). An answer of any other shape
// gives no nodes; a triple that cannot be read gives a node with no tag, so
// the index of every later node stays right.
QString OverviewNodesScript();
QList<OverviewNode> OverviewNodesFromScript(const QVariant &answer);

// The script that answers [tag, inner markup, outer markup] for the node at
// index, or null when the page has no such node.
QString OverviewMarkupScript(int index);
// The markup pane's text for that answer; nothing when it cannot be read.
std::optional<QString> OverviewMarkupFromScript(const QVariant &answer);
