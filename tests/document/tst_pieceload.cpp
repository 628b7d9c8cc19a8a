// A large file shown before all of it is in: loading in pieces must end exactly as reading it whole.
#include "tst_frmdocument_fixture.h"

#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/prompts.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

namespace {

// Loads in pieces of a few bytes while alive, so small fixtures take many pieces.
class SmallPieces
{
public:
    explicit SmallPieces(qsizetype bytes) : m_was(CodeHighlight::loadPieceBytes())
    {
        CodeHighlight::setLoadPieceBytes(bytes);
    }
    ~SmallPieces() { CodeHighlight::setLoadPieceBytes(m_was); }

private:
    qsizetype m_was;
};

// What a caller can learn of a loaded editor.
struct Loaded
{
    QString text, fileText;
    int lines = 0;
    qsizetype caret = 0, selection = 0;
    TextFormat format;
    int undoCount = 0, undoIndex = 0;
    qsizetype undoBytes = 0;
    bool canUndo = false;

    static Loaded of(CodeHighlight &ed)
    {
        Loaded l;
        l.text = ed.Text();
        l.fileText = ed.FileText();
        l.lines = ed.LineCount();
        l.caret = ed.SelStart();
        l.selection = ed.SelLength();
        l.format = ed.format();
        l.undoCount = ed.undoRing().count();
        l.undoIndex = ed.undoRing().index();
        l.undoBytes = ed.undoRing().bytes();
        l.canUndo = ed.canUndo();
        return l;
    }
};

void compareLoaded(const Loaded &a, const Loaded &b)
{
    QCOMPARE(a.text, b.text);
    QCOMPARE(a.fileText, b.fileText);
    QCOMPARE(a.lines, b.lines);
    QCOMPARE(a.caret, b.caret);
    QCOMPARE(a.selection, b.selection);
    QCOMPARE(int(a.format.encoding), int(b.format.encoding));
    QCOMPARE(a.format.byteOrderMark, b.format.byteOrderMark);
    QCOMPARE(int(a.format.lineBreak), int(b.format.lineBreak));
    QCOMPARE(a.undoCount, b.undoCount);
    QCOMPARE(a.undoIndex, b.undoIndex);
    QCOMPARE(a.undoBytes, b.undoBytes);
    QCOMPARE(a.canUndo, b.canUndo);
}

// Many numbered lines ending in CR LF: enough for several pieces and a screen.
QByteArray numberedLines(int count)
{
    QByteArray out;
    for (int i = 1; i <= count; ++i)
        out += "<p>line " + QByteArray::number(i) + "</p>\r\n";
    return out;
}

} // namespace

class TestPieceLoad : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        LargeFileLimit = 20000;
        // Every road that changes the text makes the editor's copy first.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("before the editor made its copy")));
    }
    void piecesEndAsAWholeLoad_data();
    void piecesEndAsAWholeLoad();
    void marginNumbersLinesStillToCome();
    void screenStaysOnTheLastLines();
    void keyDuringLoadGoesInAfterTheWholeText();
    void documentStaysUnmodified();
    void saveDuringLoadWritesTheWholePage();
    void closeDuringLoadLosesNothing();
    void largeNoticeWaitsForTheCaller();
    void openedPageCostsOneCopyOfItsText();
};

void TestPieceLoad::piecesEndAsAWholeLoad_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("inPieces");
    QTest::newRow("empty") << QByteArray() << 3 << false;
    QTest::newRow("one line") << QByteArray("<html><body>one line only</body></html>") << 3 << false;
    QTest::newRow("cr lf") << numberedLines(40) << 3 << true;
    QTest::newRow("mixed breaks") << QByteArray("a\r\nbb\nccc\rdddd\r\n\r\n\ne\rf\r\ng") << 0 << true;
    QTest::newRow("lone cr at a piece end") << QByteArray("ab\rcd\ref\rgh\r\rij\r") << 0 << true;
    QTest::newRow("ends with a break") << QByteArray("first\nsecond\nthird\nfourth\n") << 3 << true;
    // Two-, three- and four-byte characters at every offset against the pieces.
    QTest::newRow("utf-8 across pieces")
        << QByteArray("\xC3\xA9t\xC3\xA9\n\xE2\x82\xAC\xE2\x82\xAC\r\n\xF0\x9F\x98\x80x\xF0\x9F\x98\x80\n"
                      "y\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\nz\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n")
        << 3 << true;
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF<p>\xC3\xA9</p>\r\n<p>b</p>\r\n<p>c</p>\r\n<p>d</p>\r\n") << 3 << true;
    QTest::newRow("windows-1252")
        << QByteArray("caf\xE9\r\n\x80 euro\r\nna\xEFve\r\nr\xE9sum\xE9\r\n\x93q\x94\r\n") << 3 << true;
    QTest::newRow("the text document's own separators")
        << QByteArray("a\xE2\x80\xA9" "b\n\xEF\xB7\x90" "c\n\xEF\xB7\x91" "d\ne\xE2\x80\xA8" "f\n") << 3
        << true;
}

void TestPieceLoad::piecesEndAsAWholeLoad()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, language);
    QFETCH(bool, inPieces);
    TestEnv env;
    ScriptedPrompts prompts;  // nothing is to be asked
    Prompts::install(&prompts);
    const QString path = env.writeFile("in.html", bytes);

    CodeHighlight whole;
    whole.setLanguage(language);
    QVERIFY(whole.LoadFile(path));
    QVERIFY(!whole.Loading());
    const Loaded expected = Loaded::of(whole);

    SmallPieces small(5);
    // From the event loop, on an editor on screen.
    CodeHighlight shown;
    shown.setLanguage(language);
    shown.resize(400, 300);
    shown.show();
    QSignalSpy finished(&shown, &CodeHighlight::LoadFinished);
    QVERIFY(shown.LoadFile(path));
    QCOMPARE(shown.Loading(), inPieces);
    if (inPieces) {
        QTRY_VERIFY(!shown.Loading());
        QCOMPARE(finished.count(), 1);
    }
    compareLoaded(Loaded::of(shown), expected);

    // Asked for the text at once: the rest goes in there and then.
    CodeHighlight asked;
    asked.setLanguage(language);
    QVERIFY(asked.LoadFile(path));
    QCOMPARE(asked.Loading(), inPieces);
    compareLoaded(Loaded::of(asked), expected);
    QVERIFY(!asked.Loading());

    // And both write the file back as it was.
    const QString out = env.scratch() + "/out.html";
    QVERIFY(asked.SaveFile(out));
    QCOMPARE(TestEnv::readFile(out), bytes);
    QVERIFY(shown.SaveFile(out));
    QCOMPARE(TestEnv::readFile(out), bytes);
    Prompts::install(nullptr);
    QVERIFY(prompts.asked().isEmpty());
}

void TestPieceLoad::marginNumbersLinesStillToCome()
{
    TestEnv env;
    SmallPieces small(64);
    CodeHighlight ed;
    QVERIFY(ed.LoadFile(env.writeFile("in.html", numberedLines(200))));
    QVERIFY(ed.Loading());
    // Only the last lines are in: numbered as they will be once all are.
    const QTextBlock last = ed.richControl()->document()->lastBlock();
    const int shown = last.blockNumber() + ed.linesToComeAbove(last.position());
    QCOMPARE(ed.LineCount() - 1, shown);
    QCOMPARE(ed.linesToComeAbove(last.position()), 0);
}

void TestPieceLoad::screenStaysOnTheLastLines()
{
    TestEnv env;
    SmallPieces small(256);
    CodeHighlight ed;
    ed.setMargin(250000);
    ed.resize(500, 200);
    ed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ed));
    QVERIFY(ed.LoadFile(env.writeFile("in.html", numberedLines(400))));
    QVERIFY(ed.Loading());
    QCoreApplication::processEvents();
    QPlainTextEdit *rich = ed.richControl();
    const QString top = rich->cursorForPosition(QPoint(2, 2)).block().text();
    QVERIFY(top.startsWith(QLatin1String("<p>line ")));
    QVERIFY(top != QLatin1String("<p>line 1</p>"));
    QTRY_VERIFY(!ed.Loading());
    QCOMPARE(rich->cursorForPosition(QPoint(2, 2)).block().text(), top);
    QCOMPARE(ed.SelStart(), ed.TextLength());
}

void TestPieceLoad::keyDuringLoadGoesInAfterTheWholeText()
{
    TestEnv env;
    SmallPieces small(64);
    const QByteArray bytes = numberedLines(100);
    CodeHighlight ed;
    ed.resize(400, 300);
    ed.show();
    QVERIFY(ed.LoadFile(env.writeFile("in.html", bytes)));
    QVERIFY(ed.Loading());
    QTest::keyClick(ed.richControl(), Qt::Key_Z);
    QVERIFY(!ed.Loading());
    QCOMPARE(ed.Text(), QString::fromLatin1(bytes) + QLatin1Char('z'));
}

void TestPieceLoad::documentStaysUnmodified()
{
    DocumentFixture f;
    SmallPieces small(64);
    frmDocument *doc = f.newDocument();
    const QString path = f.env.writeFile("page.html", numberedLines(300));
    QVERIFY(doc->LoadDocumentFile(path));
    QVERIFY(doc->rtfText->Loading());
    QVERIFY(!doc->isModified());
    QTRY_VERIFY(!doc->rtfText->Loading());
    QVERIFY(!doc->isModified());
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestPieceLoad::saveDuringLoadWritesTheWholePage()
{
    DocumentFixture f;
    SmallPieces small(64);
    const QByteArray bytes = "\xEF\xBB\xBF" + numberedLines(300) + "last\nline without cr";
    const QString path = f.env.writeFile("page.html", bytes);
    frmDocument *doc = f.main->OpenFileInNewDocument(path);
    QVERIFY(doc);
    QVERIFY(doc->rtfText->Loading());
    f.main->mnuFileSave_Click();
    QVERIFY(!doc->rtfText->Loading());
    QCOMPARE(DocumentFixture::read(path), bytes);
    QVERIFY(!doc->isModified());
    QVERIFY(f.prompts.asked().isEmpty());
}

void TestPieceLoad::closeDuringLoadLosesNothing()
{
    DocumentFixture f;
    SmallPieces small(64);
    const QByteArray bytes = numberedLines(300);
    const QString path = f.env.writeFile("page.html", bytes);
    frmDocument *doc = f.main->OpenFileInNewDocument(path);
    QVERIFY(doc);
    QVERIFY(doc->rtfText->Loading());
    QPointer<frmDocument> watch(doc);
    f.main->mnuFileClose_Click();
    QTRY_VERIFY(watch.isNull());
    // Nothing was changed, so nothing is asked and nothing written.
    QTest::qWait(20);
    QVERIFY(f.prompts.asked().isEmpty());
    QCOMPARE(DocumentFixture::read(path), bytes);
    QCOMPARE(f.openCount(), 0);
}

void TestPieceLoad::largeNoticeWaitsForTheCaller()
{
    TestEnv env;
    SmallPieces small(64);
    ScriptedPrompts prompts;
    prompts.expectMessage(MsgResult::Ok, QStringLiteral("This is very large!"));
    Prompts::install(&prompts);
    LargeFileLimit = 100;
    CodeHighlight ed;
    ed.setLanguage(3);
    QVERIFY(ed.LoadFile(env.writeFile("in.html", numberedLines(100))));
    QVERIFY(ed.Loading());
    (void)ed.Text();
    QVERIFY(prompts.asked().isEmpty());
    QTRY_VERIFY(prompts.allAnswered());
    QCOMPARE(prompts.asked().size(), 1);
    Prompts::install(nullptr);
}

void TestPieceLoad::openedPageCostsOneCopyOfItsText()
{
    // A page opened in the source view and only looked at holds its text
    // once, in the document: nothing the window does as the page comes in
    // (the status bar, the toolbox, completion, the file's watch) asks the
    // editor for a copy of its own. The person's first key does not wait for
    // one; it is made once the loop is idle, and Undo brings back the page
    // as opened.
    DocumentFixture f;
    SaveSetting("Settings", "Bigfile", "False");  // no notice about colouring
    SmallPieces small(4096);
    const QByteArray bytes = numberedLines(3000);
    const QString path = f.env.writeFile("page.html", bytes);
    f.main->resize(900, 700);
    f.main->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.main.get()));
    frmDocument *doc = f.main->OpenFileInNewDocument(path);
    QVERIFY(doc);
    CodeHighlight *ed = doc->rtfText;
    QTRY_VERIFY(!ed->Loading());
    QTest::qWait(300);
    QVERIFY(!ed->holdsWholeText());
    QPlainTextEdit *rich = ed->richControl();
    rich->setFocus();
    QTest::keyClick(rich, Qt::Key_Q);
    QVERIFY(!ed->holdsWholeText());
    QTRY_VERIFY(ed->holdsWholeText());
    QVERIFY(ed->Text().endsWith(QLatin1String("</p>\r\nq")));
    ed->Undo();
    QCOMPARE(ed->Text(), QString::fromLatin1(bytes));
    QVERIFY(f.prompts.asked().isEmpty());
}

QTEST_MAIN(TestPieceLoad)
#include "tst_pieceload.moc"
