// A dialog's whole-text write through EditSource: one Undo after it gives exactly the text before it, whatever road changed that text, and the new text is coloured as a page opened with it.
#include "support/colourruns.h"
#include "document/insertroutines.h"
#include "document/textutils.h"
#include "tst_frmdocument_fixture.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

namespace {

const QByteArray kPage = "<!DOCTYPE html>\r\n<html>\r\n<head><title>News</title></head>\r\n<body>\r\n"
                         "<!-- the news -->\r\n<h1>News of the week</h1>\r\n"
                         "<p>The meeting moves to the <em>small</em> hall.</p>\r\n</body>\r\n</html>\r\n";


} // namespace

class TestEditSource : public QObject
{
    Q_OBJECT
private slots:
    void oneUndoTakesBackTheWrite_data();
    void oneUndoTakesBackTheWrite();
    void writtenTextIsColouredAsOpened_data();
    void writtenTextIsColouredAsOpened();
};

void TestEditSource::oneUndoTakesBackTheWrite_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("insertion at the caret") << "insert";
    QTest::newRow("a dialog's direct write") << "direct";
    QTest::newRow("an earlier whole-text write") << "whole";
    QTest::newRow("strip tags") << "strip";
}

// T0, a road gives T1, a whole-text write through EditSource T2: Undo gives
// T1 exactly, Undo again T0, Redo twice T2.
void TestEditSource::oneUndoTakesBackTheWrite()
{
    QFETCH(QString, road);
    DocumentFixture f;
    const QString path = f.env.writeFile("news.html", kPage);
    frmDocument *doc = f.newDocument();
    QVERIFY(doc->LoadDocumentFile(path));
    CodeHighlight *ed = doc->rtfText;
    const QString t0 = ed->Text();
    ed->setSelStart(t0.indexOf("<p>"));
    if (road == "insert") {
        InsertAtCaret(doc, "<div id=\"Note\">Doors open at six.</div>");
    } else if (road == "direct") {
        doc->EditSource([](CodeHighlight *e) { e->setSelText("<hr>\r\n"); });
    } else if (road == "whole") {
        doc->EditSource([](CodeHighlight *e) { e->setText(e->Text().replace("week", "month")); });
    } else {
        StripTags(ed);
        ed->AddUndo();
    }
    const QString t1 = ed->Text();
    QVERIFY(t1 != t0);
    doc->EditSource([](CodeHighlight *e) { e->setText(e->Text().toUpper()); });
    const QString t2 = ed->Text();
    QVERIFY(t2 != t1);
    ed->Undo();
    QCOMPARE(ed->Text(), t1);
    ed->Undo();
    QCOMPARE(ed->Text(), t0);
    ed->Redo();
    QCOMPARE(ed->Text(), t1);
    ed->Redo();
    QCOMPARE(ed->Text(), t2);
}

void TestEditSource::writtenTextIsColouredAsOpened_data()
{
    QTest::addColumn<QString>("caretBefore");  // where the caret stands: before this text
    QTest::addColumn<int>("selected");          // and how much it selects
    QTest::newRow("in the declaration") << "<!DOCTYPE" << 0;
    QTest::newRow("in a comment") << "the news -->" << 0;
    QTest::newRow("a comment selected") << "the news -->" << 5;
    QTest::newRow("in a tag") << "<h1>" << 0;
    QTest::newRow("at the end") << "" << 0;
}

// Whatever colour the text at the caret has, the text written in its place is
// coloured by what it holds, as it is when a page holding it is opened.
void TestEditSource::writtenTextIsColouredAsOpened()
{
    QFETCH(QString, caretBefore);
    QFETCH(int, selected);
    DocumentFixture f;
    const QString path = f.env.writeFile("news.html", kPage);
    frmDocument *doc = f.newDocument();
    QVERIFY(doc->LoadDocumentFile(path));
    CodeHighlight *ed = doc->rtfText;
    ed->setSelStart(caretBefore.isEmpty() ? ed->TextLength() : ed->Text().indexOf(caretBefore) + 1);
    ed->setSelLength(selected);
    const QString written = QString::fromUtf8(kPage).replace("week", "month");
    doc->EditSource([&](CodeHighlight *e) { e->setText(written); });
    QCOMPARE(ed->Text(), written);

    frmDocument *opened = f.newDocument();
    QVERIFY(opened->LoadDocumentFile(f.env.writeFile("again.html", written.toUtf8())));
    opened->rtfText->FinishLoading();
    const QString expected = ColourRuns(opened->rtfText);
    QVERIFY(expected.contains(" - i "));  // the comment and the declaration are italic
    QCOMPARE(ColourRuns(ed), expected);
}

TARNEL_TEST_MAIN(TestEditSource)
#include "tst_editsource.moc"
