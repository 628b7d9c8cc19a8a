#include "document/designview.h"
#include "tst_frmdocument_fixture.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

namespace {
constexpr int kWait = 30000;

// Runs a script in the design view's own world and waits for its answer.
QVariant runInDesign(frmDocument *doc, const QString &code)
{
    QVariant result;
    bool done = false;
    doc->Design->view()->page()->runJavaScript(code, QWebEngineScript::ApplicationWorld,
                                               [&](const QVariant &v) {
                                                   result = v;
                                                   done = true;
                                               });
    (void)QTest::qWaitFor([&] { return done; }, kWait);
    return result;
}

// Puts the caret right after the first text "after" and types "typed" there,
// as the keyboard would.
QString typeAfter(const QString &after, const QString &typed)
{
    return QStringLiteral(
               "(function (after, typed) {"
               "  var w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);"
               "  for (var n = w.nextNode(); n; n = w.nextNode()) {"
               "    var i = n.data.indexOf(after);"
               "    if (i < 0) continue;"
               "    var r = document.createRange();"
               "    r.setStart(n, i + after.length);"
               "    r.collapse(true);"
               "    var s = getSelection(); s.removeAllRanges(); s.addRange(r);"
               "    return document.execCommand('insertText', false, typed);"
               "  }"
               "  return false;"
               "})(%1, %2)")
        .arg(QStringLiteral("'") + after + QStringLiteral("'"), QStringLiteral("'") + typed + QStringLiteral("'"));
}

// Selects the paragraph holding the text and deletes it, as the Delete key would.
QString deleteParagraphWith(const QString &text)
{
    return QStringLiteral(
               "(function (text) {"
               "  var ps = document.querySelectorAll('p');"
               "  for (var k = 0; k < ps.length; ++k) {"
               "    if (ps[k].textContent.indexOf(text) < 0) continue;"
               "    var r = document.createRange(); r.selectNode(ps[k]);"
               "    var s = getSelection(); s.removeAllRanges(); s.addRange(r);"
               "    return document.execCommand('delete');"
               "  }"
               "  return false;"
               "})('%1')")
        .arg(text);
}

QStringList linesOf(const QString &text)
{
    return text.split(QStringLiteral("\r\n"));
}

// The lines of before that are not in after, and the other way round, as a
// line diff would show them (both texts are short, so a set comparison will do
// for lines that occur once).
QStringList changedLines(const QString &before, const QString &after)
{
    QStringList changed;
    const QStringList a = linesOf(before), b = linesOf(after);
    for (const QString &l : a)
        if (!b.contains(l))
            changed << QStringLiteral("-") + l;
    for (const QString &l : b)
        if (!a.contains(l))
            changed << QStringLiteral("+") + l;
    return changed;
}

} // namespace

// Editing pages in the design view with the real engine: what comes back to
// the source is the source with the edit, and nothing else.
class TestDesignWriteBack : public QObject
{
    Q_OBJECT
private slots:
    void oneEditChangesOnlyItsLine_data();
    void oneEditChangesOnlyItsLine();
    void deletingAParagraphRemovesItsLines();
    void serverCodeShowsAsMarkers();
    void undoRestoresTheSource();
    void aLostEngineLeavesTheSource();

private:
    frmDocument *openInDesign(DocumentFixture &f, const QString &fixture);
};

frmDocument *TestDesignWriteBack::openInDesign(DocumentFixture &f, const QString &fixture)
{
    frmDocument *doc = f.main->OpenFileInNewDocument(f.fixture("design/" + fixture, fixture));
    f.main->show();
    doc->Toolbar1_ButtonClick(4);
    [&] { QTRY_VERIFY_WITH_TIMEOUT(doc->Design->isReady(), kWait); }();
    return doc;
}

void TestDesignWriteBack::oneEditChangesOnlyItsLine_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("typed");
    QTest::newRow("php page") << "shop.php" << "Welcome back" << " again";
    QTest::newRow("php page, in a table cell") << "shop.php" << "Our" << " own";
    QTest::newRow("asp page") << "news.asp" << "Latest news" << " and notes";
    QTest::newRow("asp page, between blocks") << "news.asp" << "on Saturday" << " evening";
    QTest::newRow("old hand-written page") << "legacy.html" << "meets weekly" << " on Tuesdays";
    QTest::newRow("old page, in a table") << "legacy.html" << "Bridg" << "es";
    QTest::newRow("scripts and styles") << "scripted.html" << "Beta" << " and gamma";
    QTest::newRow("no edit") << "shop.php" << "" << "";
}

void TestDesignWriteBack::oneEditChangesOnlyItsLine()
{
    QFETCH(QString, fixture);
    QFETCH(QString, after);
    QFETCH(QString, typed);
    DocumentFixture f;
    frmDocument *doc = openInDesign(f, fixture);
    const QString source = doc->rtfText->Text();
    if (!typed.isEmpty()) {
        QCOMPARE(runInDesign(doc, typeAfter(after, typed)).toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(doc->Design->IsDirty(), kWait);
    }
    doc->Toolbar1_ButtonClick(2);
    const QString result = doc->rtfText->Text();
    QString expected = source;
    if (!typed.isEmpty())
        expected.replace(after, after + typed);
    QCOMPARE(result, expected);
    QCOMPARE(changedLines(source, result).size(), typed.isEmpty() ? 0 : 2);
}

void TestDesignWriteBack::deletingAParagraphRemovesItsLines()
{
    DocumentFixture f;
    frmDocument *doc = openInDesign(f, "scripted.html");
    const QString source = doc->rtfText->Text();
    QCOMPARE(runInDesign(doc, deleteParagraphWith("Alpha")).toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->IsDirty(), kWait);
    doc->Toolbar1_ButtonClick(2);
    QCOMPARE(doc->rtfText->Text(), QString(source).replace("<p>Alpha paragraph.</p>\r\n", ""));
}

void TestDesignWriteBack::serverCodeShowsAsMarkers()
{
    DocumentFixture f;
    frmDocument *doc = openInDesign(f, "news.asp");
    // Every block in the body shows as a marker named after how it starts.
    const QVariant markers = runInDesign(doc,
        "Array.prototype.map.call(document.querySelectorAll('tarnel-keep'),"
        " function (m) { return m.getAttribute('data-label'); }).join(' ')");
    QCOMPARE(markers.toString(), QString("<% <%= <% <% <% <%"));
    // Deleting one takes its block out of the source, as any deleted element.
    runInDesign(doc, "(function () { var m = document.querySelectorAll('tarnel-keep')[1];"
                     " var r = document.createRange(); r.selectNode(m);"
                     " var s = getSelection(); s.removeAllRanges(); s.addRange(r);"
                     " return document.execCommand('delete'); })()");
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->IsDirty(), kWait);
    const QString source = doc->rtfText->Text();
    doc->Toolbar1_ButtonClick(2);
    // (The engine keeps the emptied paragraph open with a line break.)
    QCOMPARE(doc->rtfText->Text(), QString(source).replace("<%= rs(\"Title\") %>", "<br>"));
}

void TestDesignWriteBack::undoRestoresTheSource()
{
    DocumentFixture f;
    frmDocument *doc = openInDesign(f, "shop.php");
    const QString source = doc->rtfText->Text();
    QCOMPARE(runInDesign(doc, typeAfter("friend", "s")).toBool(), true);
    QTRY_VERIFY_WITH_TIMEOUT(doc->Design->IsDirty(), kWait);
    doc->Toolbar1_ButtonClick(2);
    QCOMPARE(doc->rtfText->Text(), QString(source).replace("friend", "friends"));
    doc->rtfText->Undo();
    QCOMPARE(doc->rtfText->Text(), source);
    doc->rtfText->Redo();
    QCOMPARE(doc->rtfText->Text(), QString(source).replace("friend", "friends"));
}

void TestDesignWriteBack::aLostEngineLeavesTheSource()
{
    DocumentFixture f;
    frmDocument *doc = openInDesign(f, "shop.php");
    const QString source = doc->rtfText->Text();
    f.prompts.expectMessage(MsgResult::Ok, "The design view could not show this page");
    QWebEnginePage *page = doc->Design->view()->page();
    emit page->renderProcessTerminated(QWebEnginePage::CrashedTerminationStatus, 11);
    // Told once, however often the engine fails.
    emit page->renderProcessTerminated(QWebEnginePage::CrashedTerminationStatus, 11);
    QCOMPARE(f.prompts.messages().size(), 1);
    doc->Toolbar1_ButtonClick(2);
    QCOMPARE(doc->rtfText->Text(), source);
}

TARNEL_TEST_MAIN(TestDesignWriteBack)
#include "tst_designwriteback.moc"
