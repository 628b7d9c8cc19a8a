// The Page Overview window with the real browser engine: the tree of a small page, the markup of clicked elements, no preview copy, no document.
#include "../document/tst_frmdocument_fixture.h"

#include "tools/frmoverview.h"

#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QDir>
#include <QTest>
#include <QTreeWidget>
#include <QWebEnginePage>

// Runs the overview window on a live web engine and compares what a person would see with fixed
// expectations. A test builds a DocumentFixture, opens a document or leaves it out, and creates
// frmOverView on the fixture's main window. Collect, Rows and Row read the tree through its key
// and image roles, Picture turns icons into comparable pixels, and Click sends real mouse events.
// The tree and the markup arrive some time after the call that asks for them, so the checks on
// them poll instead of comparing at once.
class TestFrmOverView : public QObject
{
    Q_OBJECT
private slots:
    void treeAndMarkup();
    void withoutPage();
    void withoutDocument();
};

namespace {

// The doctype and the first comment stand before the html tag, so they become top-level rows k0
// and k1 and push HTML to k2. The capitals in "Hello", "World" and alt="A" and the CR LF pairs are
// there to show what the markup pane changes.
const QByteArray kPage = "<!DOCTYPE html>\r\n<!-- made by hand -->\r\n<html>\r\n<head>\r\n<title>Small</title>\r\n"
                         "</head>\r\n<body>\r\n<p>Hello <b>World</b><br></p>\r\n<!-- note -->\r\n"
                         "<img src=\"a.gif\" alt=\"A\">\r\n</body>\r\n</html>\r\n";

// "key text image parentKey" per row, depth first.
void Collect(const QTreeWidgetItem *item, QStringList &rows)
{
    // A top-level row has no parent key, which leaves a space at the end; trimming turns "k0 ! 3 "
    // into "k0 ! 3".
    rows << QStringLiteral("%1 %2 %3 %4")
                .arg(item->data(0, frmOverView::KeyRole).toString(), item->text(0))
                .arg(item->data(0, frmOverView::ImageRole).toInt())
                .arg(item->parent() ? item->parent()->data(0, frmOverView::KeyRole).toString() : QString())
                .trimmed();
    for (int i = 0; i < item->childCount(); ++i)
        Collect(item->child(i), rows);
}

QStringList Rows(const QTreeWidget *tree)
{
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        Collect(tree->topLevelItem(i), rows);
    return rows;
}

QTreeWidgetItem *Row(QTreeWidget *tree, const QString &key)
{
    // The iterator visits collapsed rows too, so a key is found whether or not its row is on
    // screen. An unknown key gives a null pointer, which callers have to check.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, frmOverView::KeyRole).toString() == key)
            return *it;
    }
    return nullptr;
}

QImage Picture(const QTreeWidgetItem *item)
{
    // QIcon has no equality operator, so icons are compared as images drawn at one fixed size.
    return item->icon(0).pixmap(16, 16).toImage();
}

QImage Picture(const char *name)
{
    const QIcon icon(frmOverView::pictureFolder() + "/" + name + ".ico");
    return icon.pixmap(16, 16).toImage();
}

void Click(QTreeWidget *tree, QTreeWidgetItem *item)
{
    // A row has a usable rectangle only while its ancestors are expanded, so the caller opens them
    // before clicking.
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
}

} // namespace

void TestFrmOverView::treeAndMarkup()
{
    DocumentFixture fx;
    // The tree shows the page as the document holds it, typed and unsaved,
    // not the file on disk; nothing is written for it.
    frmDocument *doc = fx.main->OpenFileInNewDocument(fx.env.writeFile("site/page.html", "<p>on disk</p>"));
    QVERIFY(doc);
    doc->rtfText->setText(QString::fromUtf8(kPage));

    // The QPointer turns null once the window is deleted, which is how the end of the test sees
    // that closing also destroys it.
    QPointer<frmOverView> dlg = new frmOverView(fx.main.get());
    dlg->show();
    QVERIFY(QTest::qWaitForWindowExposed(dlg));
    QTRY_VERIFY_WITH_TIMEOUT(dlg->tvwView->topLevelItemCount() > 0, 20000);

    // Image 2 marks rows that have child rows and 3 marks leaves. B holds text yet is a leaf,
    // because text gets no row.
    const QStringList expected = {
        "k0 ! 3", "k1 ! 3", "k2 HTML 2", "k3 HEAD 2 k2", "k4 TITLE 3 k3", "k5 BODY 2 k2",
        "k6 P 2 k5", "k7 B 3 k6", "k8 BR 3 k6", "k9 ! 3 k5", "k10 IMG 3 k5",
    };
    QCOMPARE(Rows(dlg->tvwView), expected);
    // The start selection is HTML, not the first row of the tree, which is the doctype k0.
    QCOMPARE(dlg->tvwView->currentItem(), Row(dlg->tvwView, "k2"));
    for (QTreeWidgetItemIterator it(dlg->tvwView); *it; ++it) {
        QVERIFY(!(*it)->isExpanded());
    }
    // The selection made at the start asks for no markup; the pane fills on a click.
    QVERIFY(dlg->statBar->toPlainText().isEmpty());

    struct Case
    {
        QString key;
        QString shown;
    };
    // Neighbouring cases expect different text, so the polling comparison cannot pass on the
    // answer to the click before.
    const Case cases[] = {
        {"k8", "<br>"},
        {"k10", "<img>"},
        {"k9", "<!-- note -->"},
        {"k5", "<body><p>hello <b>world</b><br></p><!-- note --><img src=\"a.gif\" alt=\"a\"></body>"},
    };
    QTreeWidgetItem *html = Row(dlg->tvwView, "k2");
    // Icons that failed to load would compare equal to each other, so first make sure the pictures
    // exist and differ.
    QVERIFY(!Picture("Parent").isNull());
    QVERIFY(Picture("Parent") != Picture("Leaf"));
    QCOMPARE(Picture(html), Picture("Parent"));
    QCOMPARE(Picture(Row(dlg->tvwView, "k4")), Picture("Leaf"));
    html->setExpanded(true);
    QCOMPARE(Picture(html), Picture("Expanded"));
    html->setExpanded(false);
    QCOMPARE(Picture(html), Picture("Parent"));
    // Opened from the outside in: k8 lies in P (k6), which lies in BODY (k5), which lies in HTML
    // (k2).
    for (const char *key : {"k2", "k5", "k6"})
        Row(dlg->tvwView, key)->setExpanded(true);
    for (const Case &c : cases) {
        QTreeWidgetItem *item = Row(dlg->tvwView, c.key);
        QVERIFY(item);
        Click(dlg->tvwView, item);
        QTRY_COMPARE(dlg->statBar->toPlainText(), c.shown);
    }

    // An answer on its way when the window closes finds nothing to fill.
    Click(dlg->tvwView, html);
    dlg->close();
    QTRY_VERIFY(!dlg);
    // The page is still the one file in its folder, so showing the overview left no copy beside
    // it.
    QCOMPARE(QDir(fx.env.scratch() + "/site").entryList(QDir::Files), QStringList{"page.html"});
}

void TestFrmOverView::withoutPage()
{
    // A document whose file name has no extension has no page to show.
    DocumentFixture fx;
    frmDocument *doc = fx.main->OpenFileInNewDocument(fx.env.writeFile("site/page", kPage));
    QVERIFY(doc);
    QVERIFY(doc->PreviewAddress().isEmpty());

    QPointer<frmOverView> dlg = new frmOverView(fx.main.get());
    QSignalSpy loads(dlg->Wb, &QWebEnginePage::loadFinished);
    dlg->show();
    QVERIFY(dlg->Wb->url().isEmpty());
    // That nothing happens cannot be polled for, so give a wrongly started load some time to fill
    // the tree.
    QTest::qWait(300);
    QCOMPARE(dlg->tvwView->topLevelItemCount(), 0);
    dlg->close();
}

void TestFrmOverView::withoutDocument()
{
    DocumentFixture fx;
    QPointer<frmOverView> dlg = new frmOverView(fx.main.get());
    dlg->show();
    QVERIFY(dlg->Wb->url().isEmpty());
    QCOMPARE(dlg->tvwView->topLevelItemCount(), 0);
    dlg->close();
    QTRY_VERIFY(!dlg);
}

TARNEL_TEST_MAIN(TestFrmOverView)
#include "tst_frmoverview.moc"
