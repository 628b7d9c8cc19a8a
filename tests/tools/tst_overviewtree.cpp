// Page overview logic: rows from node lists, keys, the markup pane's text and the reading of the scripts' answers.
#include "tools/overviewtree.h"

#include <QTest>

// Tests the overview's logic without a window or a web engine: script answers become node lists,
// node lists become rows, and a clicked node's strings become the markup shown. Nodes and Rows
// translate between short text specs and the real structures, so the data tables stay readable. A
// node's position in the list ties the parts together: parents refer to it, and row keys are "k"
// plus that position. nodesFromScript follows the path from a raw answer to finished rows.
class TestOverviewTree : public QObject
{
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void keyIndex_data();
    void keyIndex();
    void markup_data();
    void markup();
    void nodesFromScript();
    void markupFromScript();
};

namespace {

// "TAG parent children" per node, e.g. "BODY 2 1"; "? 5 0" for a node that
// could not be read.
QList<OverviewNode> Nodes(const QStringList &specs)
{
    // "? 5 0" becomes a node with an empty tag, the mark BuildOverviewTree gets for an unreadable
    // one. The parent is a position in this same list, -1 for none.
    QList<OverviewNode> nodes;
    for (const QString &spec : specs) {
        const QStringList f = spec.split(' ');
        nodes.append({f[0] == "?" ? QString() : f[0], f[1].toInt(), f[2] == "1"});
    }
    return nodes;
}

QStringList Rows(const OverviewTree &tree)
{
    // The fields are key, text, image, expanded image and parent key; trimming removes the space a
    // row without a parent leaves at the end.
    QStringList rows;
    for (const OverviewItem &i : tree.items)
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(i.key, i.text).arg(i.image).arg(i.expandedImage).arg(i.parentKey).trimmed();
    return rows;
}

} // namespace

void TestOverviewTree::build_data()
{
    QTest::addColumn<QStringList>("nodes");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("selected");

    // doctype, comment, then the page; a comment inside the body makes the
    // body a parent; a comment after the page is not inside HTML.
    QTest::newRow("page")
        << QStringList{"! -1 0", "! -1 0", "HTML -1 1", "HEAD 2 1", "TITLE 3 0", "BODY 2 1",
                       "! 5 0", "P 5 1", "BR 7 0", "IMG 5 0", "! -1 0"}
        << QStringList{"k0 ! 3 1", "k1 ! 3 1", "k2 HTML 2 1", "k3 HEAD 2 1 k2", "k4 TITLE 3 1 k3",
                       "k5 BODY 2 1 k2", "k6 ! 3 1 k5", "k7 P 2 1 k5", "k8 BR 3 1 k7", "k9 IMG 3 1 k5"}
        << "k2";
    // The parent numbers are list positions: SPAN names 2, the DIV, and P names 1, the BODY, so P
    // follows the whole DIV branch.
    QTest::newRow("children in document order, depth first")
        << QStringList{"HTML -1 1", "BODY 0 1", "DIV 1 1", "SPAN 2 0", "P 1 0"}
        << QStringList{"k0 HTML 2 1", "k1 BODY 2 1 k0", "k2 DIV 2 1 k1", "k3 SPAN 3 1 k2", "k4 P 3 1 k1"}
        << "k0";
    // HTML gets image 2 even though its node reports no children.
    QTest::newRow("the root is always a parent")
        << QStringList{"HTML -1 0"} << QStringList{"k0 HTML 2 1"} << "k0";
    // P names DIV as its parent, yet without an HTML node its row carries no parent key, and
    // nothing is selected.
    QTest::newRow("no HTML: only what stands before")
        << QStringList{"! -1 0", "DIV -1 1", "P 1 0"} << QStringList{"k0 ! 3 1", "k1 DIV 2 1", "k2 P 3 1"} << "";
    QTest::newRow("nothing") << QStringList() << QStringList() << "";
    QTest::newRow("a node that cannot be read takes its children along")
        << QStringList{"HTML -1 1", "? 0 1", "B 1 0", "I 0 0"}
        << QStringList{"k0 HTML 2 1", "k3 I 3 1 k0"} << "k0";
    // A points past the end of the list and C, at position 3, points to itself; neither gets a
    // row.
    QTest::newRow("parents that name no row")
        << QStringList{"HTML -1 1", "A 7 0", "B 0 0", "C 3 0"}
        << QStringList{"k0 HTML 2 1", "k2 B 3 1 k0"} << "k0";
    // The selected key is given for a top-level HTML; here HTML hangs below X, so the key stays
    // empty.
    QTest::newRow("HTML below another row is not selected")
        << QStringList{"X -1 1", "HTML 0 1", "BODY 1 0"}
        << QStringList{"k0 X 2 1", "k1 HTML 2 1 k0", "k2 BODY 3 1 k1"} << "";
}

void TestOverviewTree::build()
{
    QFETCH(QStringList, nodes);
    const OverviewTree tree = BuildOverviewTree(Nodes(nodes));
    QTEST(Rows(tree), "rows");
    QTEST(tree.selectedKey, "selected");
}

void TestOverviewTree::keyIndex_data()
{
    // The way back from a row key to its list position, with -1 for a key that names none.
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");
    QTest::newRow("k0") << "k0" << 0;
    QTest::newRow("k125") << "k125" << 125;
    QTest::newRow("letter only") << "k" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("not a number") << "kx1" << -1;
    QTest::newRow("negative") << "k-1" << -1;
}

void TestOverviewTree::keyIndex()
{
    QFETCH(QString, key);
    QTEST(OverviewKeyIndex(key), "index");
}

void TestOverviewTree::markup_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("inner");
    QTest::addColumn<QString>("outer");
    QTest::addColumn<QString>("shown");
    // With no inner markup the result is the bare tag name in brackets, and the outer markup is
    // left unused.
    QTest::newRow("empty element") << "BR" << "" << "<br>" << "<br>";
    QTest::newRow("attributes are not shown") << "IMG" << "" << "<img SRC=\"A.gif\">" << "<img>";
    QTest::newRow("comment or doctype without text") << "!" << "" << "<!DOCTYPE html>" << "<!>";
    // With inner markup the outer markup is shown, lower-cased as a whole, so "Hi There" becomes
    // "hi there" along with the tags.
    QTest::newRow("lower case on one line")
        << "BODY" << "\n<P>Hi There</P>\n" << "<body>\n<P>Hi There</P>\n</body>" << "<body><p>hi there</p></body>";
    // Line ends are removed and not replaced by a space, so the text on both sides joins to "ab".
    QTest::newRow("cr lf pairs") << "P" << "a\r\nb" << "<P>a\r\nb</P>" << "<p>ab</p>";
}

void TestOverviewTree::markup()
{
    QFETCH(QString, tag);
    QFETCH(QString, inner);
    QFETCH(QString, outer);
    QTEST(OverviewMarkup(tag, inner, outer), "shown");
}

void TestOverviewTree::nodesFromScript()
{
    // An answer that is no list, be it null or a plain string, gives an empty node list.
    QCOMPARE(OverviewNodesFromScript(QVariant()).size(), 0);
    QCOMPARE(OverviewNodesFromScript(QVariant(QStringLiteral("HTML"))).size(), 0);

    // Numbers come back from the engine as doubles.
    const QVariantList answer = {
        QVariantList{"!", -1.0, false},
        QVariantList{"HTML", -1.0, true},
        QVariantList{"BODY", 1.0, true},
        QVariantList{"P", 5.0, false},       // a parent that comes later
        QVariantList{"B", 2.0},              // too short
        QVariantList{3.0, 2.0, false},       // no tag name
        QVariant(),
        QVariantList{"IMG", 2.0, false},
    };
    const QList<OverviewNode> nodes = OverviewNodesFromScript(answer);
    // Unreadable entries keep their place as empty nodes. Dropping them would shift the positions
    // that parents and keys refer to.
    QCOMPARE(nodes.size(), answer.size());
    QStringList read;
    for (const OverviewNode &n : nodes)
        read << QStringLiteral("%1 %2 %3").arg(n.tag.isEmpty() ? "?" : n.tag).arg(n.parent).arg(int(n.hasChildren));
    // P stands at position 3 and names parent 5; as a parent has to come earlier, the whole node
    // counts as unreadable.
    QCOMPARE(read, (QStringList{"! -1 0", "HTML -1 1", "BODY 1 1", "? -1 0", "? -1 0", "? -1 0", "? -1 0",
                                "IMG 2 0"}));
    const OverviewTree tree = BuildOverviewTree(nodes);
    // IMG was the eighth entry and keeps k7, with the four unreadable nodes before it leaving a
    // gap after k2.
    QCOMPARE(Rows(tree), (QStringList{"k0 ! 3 1", "k1 HTML 2 1", "k2 BODY 2 1 k1", "k7 IMG 3 1 k2"}));
}

void TestOverviewTree::markupFromScript()
{
    QCOMPARE(OverviewMarkupFromScript(QVariantList{"BR", "", "<br>"}), std::optional<QString>("<br>"));
    // An unusable answer gives no value at all, which a caller can tell apart from markup that
    // happens to be empty.
    QCOMPARE(OverviewMarkupFromScript(QVariant()), std::nullopt);
    QCOMPARE(OverviewMarkupFromScript(QVariantList{"BR", ""}), std::nullopt);
    // Three entries are not enough: a null where the inner markup belongs is refused, while the
    // empty string above is accepted.
    QCOMPARE(OverviewMarkupFromScript(QVariantList{"BR", QVariant(), "<br>"}), std::nullopt);
}

// Runs without a GUI application, as nothing tested here draws or needs a window.
QTEST_GUILESS_MAIN(TestOverviewTree)
#include "tst_overviewtree.moc"
