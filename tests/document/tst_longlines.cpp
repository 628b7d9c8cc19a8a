// Long lines shown in rows: the rows are how the line is laid out on screen
// only, so the text, every position, the lines, the undo steps and the saved
// bytes stay exactly those of the line held whole.
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/softbreaks.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "support/needs.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <QTextBlock>

#include <optional>

namespace {

// Rows of a few characters while alive, so small fixtures take many rows
// (the colouring limit below the split length: a line in rows is never coloured).
class SmallRows
{
public:
    SmallRows(int split, int row) : m_limit(LargeFileLimit)
    {
        SoftBreaks::setLengths(split, row);
        LargeFileLimit = qMin(LargeFileLimit, split / 2);
    }
    ~SmallRows()
    {
        SoftBreaks::setLengths(0, 0);
        LargeFileLimit = m_limit;
    }

private:
    int m_limit;
};

// Pieces of a few bytes while alive.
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

// The same bytes in the file's text form: every break CR LF.
QString crlfOf(const QByteArray &bytes)
{
    QString t = QString::fromUtf8(bytes);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

// Loads path into a new editor as the program does (HTML, not wrapped).
void load(CodeHighlight &ed, const QString &path)
{
    ed.resize(600, 300);
    ed.setMargin(250000);
    ed.setLanguage(3);
    QVERIFY(ed.LoadFile(path));
    ed.FinishLoading();
}

// Every member that counts lines and positions agrees with a plain reading of text.
void checkAgainst(CodeHighlight &ed, const QString &text)
{
    QCOMPARE(ed.Text(), text);
    QCOMPARE(ed.TextLength(), text.size());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(ed.LineCount(), int(lines.size()));
    qsizetype start = 0;
    for (int i = 0; i < lines.size(); ++i) {
        QCOMPARE(ed.LineStartPos(i), start);
        QCOMPARE(ed.LineLength(start), lines[i].size());
        start += lines[i].size() + 2;
    }
    QCOMPARE(ed.LineStartPos(int(lines.size())), qsizetype(-1));
    // Every text position goes to the document and back.
    const qsizetype step = qMax<qsizetype>(1, text.size() / 400);
    for (qsizetype q = 0; q <= text.size(); q += step) {
        if (q > 0 && text[q - 1] == u'\r')
            continue;  // between the two characters of a break
        QCOMPARE(ed.fromDocumentPosition(ed.toDocumentPosition(q)), q);
    }
}

// The rows of the editor's inner document as the person sees them.
int rowCount(const CodeHighlight &ed) { return ed.richControl()->document()->blockCount(); }

// The longest row of a line in rows; a line held in one block counts when
// it is longer than the split length (it should be in rows then).
int longestRow(const CodeHighlight &ed)
{
    int longest = 0;
    const SoftBreaks &soft = ed.softBreaks();
    for (QTextBlock b = ed.richControl()->document()->begin(); b.isValid(); b = b.next())
        if (soft.continues(b) || soft.endsSoft(b) || b.length() - 1 > SoftBreaks::splitLength())
            longest = qMax(longest, b.length() - 1);
    return longest;
}

// Lets the editor's snapshot timer run.
void settle(CodeHighlight &ed)
{
    auto *timer = ed.findChild<QTimer *>(QStringLiteral("Timer2"));
    QVERIFY(timer);
    QVERIFY(QTest::qWaitFor([timer] { return !timer->isActive(); }));
    QTest::qWait(1);
    ed.ArrangeRows();
}

} // namespace

class TestLongLines : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        LargeFileLimit = 20000;
        Prompts::install(&m_prompts);
        SaveSetting("Settings", "Bigfile", "False");
    }
    void cleanup() { Prompts::install(nullptr); }
    void rowsKeepTheFileWhole_data();
    void rowsKeepTheFileWhole();
    void realPageInOneLine();
    void editsAcrossRowsChangeOnlyTheText_data();
    void editsAcrossRowsChangeOnlyTheText();
    void caretStepsOverSoftBreaks();
    void enterKeepsTheLinesBreak_data();
    void enterKeepsTheLinesBreak();
    void copyAndSelectionLeaveSoftBreaksOut();
    void rowsFollowTheLineLength();
    void rowsAreNeverColoured();

private:
    TestEnv m_env;
    ScriptedPrompts m_prompts;
};

void TestLongLines::rowsKeepTheFileWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("piece");
    const QByteArray line = "<p class=\"x\">Hello&nbsp;world \xc3\xa9\xf0\x9f\x98\x80 <b>bold</b></p>";
    const QByteArray oneLine = line.repeated(12);
    QTest::newRow("one line") << oneLine << qsizetype(1 << 18);
    QTest::newRow("one line, in pieces") << oneLine << qsizetype(7);
    QTest::newRow("one line and its break") << oneLine + "\r\n" << qsizetype(1 << 18);
    QTest::newRow("long among short, CR LF")
        << "<html>\r\n" + oneLine + "\r\nshort\r\n" + oneLine + "\r\n</html>" << qsizetype(1 << 18);
    QTest::newRow("long among short, in pieces")
        << "<html>\r\n" + oneLine + "\r\nshort\r\n" + oneLine + "\r\n</html>" << qsizetype(11);
    QTest::newRow("mixed breaks") << "a\n" + oneLine + "\r" + oneLine + "\r\nb\n" << qsizetype(1 << 18);
    QTest::newRow("mixed breaks, in pieces")
        << "a\n" + oneLine + "\r" + oneLine + "\r\nb\n" << qsizetype(5);
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9 ").repeated(80) + "\r\nend" << qsizetype(9);
}

void TestLongLines::rowsKeepTheFileWhole()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, piece);
    const QString path = m_env.writeFile("page.html", bytes);

    // The line held whole, as reference.
    CodeHighlight whole;
    load(whole, path);
    QCOMPARE(rowCount(whole), whole.LineCount());

    SmallRows rows(60, 16);
    SmallPieces pieces(piece);
    CodeHighlight ed;
    load(ed, path);
    QVERIFY(rowCount(ed) > ed.LineCount());
    QVERIFY(longestRow(ed) <= 2 * 16);
    checkAgainst(ed, whole.Text());
    QCOMPARE(ed.FileText(), whole.FileText());
    QCOMPARE(ed.SelStart(), whole.SelStart());
    QCOMPARE(ed.undoRing().count(), whole.undoRing().count());
    QVERIFY(!ed.canUndo());
    const QString out = m_env.scratch() + "/out.html";
    QVERIFY(ed.SaveFile(out));
    QCOMPARE(TestEnv::readFile(out), bytes);
}

void TestLongLines::realPageInOneLine()
{
    // A real page with its lines joined, shown in rows of the program's own length.
    QFile f(QStringLiteral("/usr/share/doc/python3-doc/html/library/functions.html"));
    SKIP_WITHOUT_PACKAGE(Needs::pythonDocs(), "python3-doc");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    bytes.replace('\n', ' ');
    QVERIFY(bytes.size() > SoftBreaks::splitLength() * 4);
    const QString path = m_env.writeFile("joined.html", bytes);
    CodeHighlight ed;
    load(ed, path);
    QCOMPARE(ed.LineCount(), 1);
    QVERIFY(rowCount(ed) >= int(bytes.size() / SoftBreaks::rowLength()) / 2);
    QVERIFY(longestRow(ed) <= 2 * SoftBreaks::rowLength());
    checkAgainst(ed, QString::fromUtf8(bytes));
    QCOMPARE(ed.Line(), QString::fromUtf8(bytes));
    QCOMPARE(ed.SelStart(), ed.TextLength());
    const QString out = m_env.scratch() + "/out.html";
    QVERIFY(ed.SaveFile(out));
    QCOMPARE(TestEnv::readFile(out), bytes);
}

void TestLongLines::editsAcrossRowsChangeOnlyTheText_data()
{
    QTest::addColumn<int>("seed");
    for (int seed = 1; seed <= 6; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

void TestLongLines::editsAcrossRowsChangeOnlyTheText()
{
    // Keys, selections, pastes and undo steps anywhere in a line in rows do
    // to the text what they do to a line held whole.
    QFETCH(int, seed);
    QRandomGenerator random{quint32(seed)};
    // Mixed breaks: each line keeps its own, lines made by the edits take the common one.
    const QByteArray bytes = "<head>\n" + QByteArray("<a href=\"#top\">x&amp;y</a> ").repeated(20)
        + "\r\n" + QByteArray("<i>z</i>").repeated(13) + "\r</head>\r\n";
    const QString path = m_env.writeFile("edit.html", bytes);
    SmallRows rows(80, 12);
    CodeHighlight ed, whole;
    load(ed, path);
    SoftBreaks::setLengths(1 << 30, 1 << 20);
    load(whole, path);
    SoftBreaks::setLengths(80, 12);
    QVERIFY(rowCount(ed) > ed.LineCount());
    ed.show();
    whole.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ed));
    for (int step = 0; step < 80; ++step) {
        const qsizetype at = random.bounded(ed.TextLength() + 1);
        const int action = int(random.bounded(12));
        for (CodeHighlight *e : {&ed, &whole}) {
            if (e == &ed)
                SoftBreaks::setLengths(80, 12);
            else
                SoftBreaks::setLengths(1 << 30, 1 << 20);
            e->setSelStart(at);
            QWidget *rich = e->richControl();
            switch (action) {
            case 0: QTest::keyClick(rich, Qt::Key_Q); break;
            case 1: QTest::keyClick(rich, Qt::Key_Backspace); break;
            case 2: QTest::keyClick(rich, Qt::Key_Delete); break;
            case 3: QTest::keyClick(rich, Qt::Key_Space); break;
            case 4: QTest::keyClick(rich, Qt::Key_Return); break;
            case 5: e->setSelection(at, qMin<qsizetype>(25, e->TextLength() - at)); QTest::keyClick(rich, Qt::Key_Z, Qt::ShiftModifier); break;
            case 6: e->setSelText(QStringLiteral("one\r\n") + QString(30, u'w') + QStringLiteral("\r\ntwo")); break;
            case 7: QTest::keyClick(rich, Qt::Key_Z, Qt::ControlModifier); break;
            case 8: QTest::keyClick(rich, Qt::Key_Backspace, Qt::ControlModifier); break;
            case 9: QTest::keyClick(rich, Qt::Key_Delete, Qt::ControlModifier); break;
            case 10:
                e->setSelection(at, qMin<qsizetype>(40, e->TextLength() - at));
                QTest::keyClick(rich, Qt::Key_Delete);
                break;
            default: QTest::keyClick(rich, Qt::Key_Y, Qt::ControlModifier); break;
            }
            settle(*e);
        }
        QCOMPARE(ed.Text(), whole.Text());
        QCOMPARE(ed.SelStart(), whole.SelStart());
        QCOMPARE(ed.LineIndex(), whole.LineIndex());
        QCOMPARE(ed.undoRing().count(), whole.undoRing().count());
        QVERIFY(longestRow(ed) <= 2 * 12 + 1);
    }
    SoftBreaks::setLengths(80, 12);
    checkAgainst(ed, whole.Text());
    QCOMPARE(ed.FileText(), whole.FileText());
}

void TestLongLines::caretStepsOverSoftBreaks()
{
    SmallRows rows(40, 10);
    const QString path = m_env.writeFile("caret.html", QByteArray("0123456789").repeated(8));
    CodeHighlight ed;
    load(ed, path);
    ed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ed));
    QVERIFY(rowCount(ed) >= 8);
    ed.setSelStart(0);
    QWidget *rich = ed.richControl();
    for (qsizetype q = 1; q <= 80; ++q) {
        QTest::keyClick(rich, Qt::Key_Right);
        QCOMPARE(ed.SelStart(), q);
    }
    for (qsizetype q = 79; q >= 75; --q) {
        QTest::keyClick(rich, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(ed.SelStart(), q);
        QCOMPARE(ed.SelLength(), 80 - q);
    }
    // A word step goes over the word of the whole line, not of the row.
    ed.setSelStart(5);
    QTest::keyClick(rich, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(ed.SelStart(), 80);
    // Backspace at the start of a row and Delete at the end of one take a
    // character of the text, not the break.
    ed.setSelStart(20);
    QTest::keyClick(rich, Qt::Key_Backspace);
    QCOMPARE(ed.Text(), QString("0123456789").repeated(8).remove(19, 1));
    ed.setSelStart(29);
    QTest::keyClick(rich, Qt::Key_Delete);
    QCOMPARE(ed.Text(), QString("0123456789").repeated(8).remove(19, 1).remove(29, 1));
}

void TestLongLines::enterKeepsTheLinesBreak_data()
{
    QTest::addColumn<bool>("inRows");
    QTest::addColumn<int>("highlightCode");
    QTest::newRow("held whole, colouring as you type") << false << 1;
    QTest::newRow("held whole, no colouring as you type") << false << 0;
    QTest::newRow("in rows, colouring as you type") << true << 1;
    QTest::newRow("in rows, no colouring as you type") << true << 0;
}

void TestLongLines::enterKeepsTheLinesBreak()
{
    // Enter in a line that ends CR LF, in a file whose common break is LF: the
    // part before the caret keeps the line's break, the rest takes the common one.
    QFETCH(bool, inRows);
    QFETCH(int, highlightCode);
    const QByteArray line = QByteArray("0123456789").repeated(8);
    const QString path = m_env.writeFile("enter.html", line + "\r\ncd\nef\n");
    std::optional<SmallRows> rows;
    if (inRows)
        rows.emplace(40, 10);
    CodeHighlight ed;
    ed.setHighlightCode(highlightCode);
    load(ed, path);
    ed.show();
    QCOMPARE(rowCount(ed) > ed.LineCount(), inRows);
    ed.setSelStart(5);
    QTest::keyClick(ed.richControl(), Qt::Key_Return);
    settle(ed);
    QCOMPARE(ed.Text(), QString::fromLatin1(line.left(5) + "\r\n" + line.mid(5) + "\r\ncd\r\nef\r\n"));
    const QString out = m_env.scratch() + "/out.html";
    QVERIFY(ed.SaveFile(out));
    QCOMPARE(TestEnv::readFile(out), line.left(5) + "\r\n" + line.mid(5) + "\ncd\nef\n");
}

void TestLongLines::copyAndSelectionLeaveSoftBreaksOut()
{
    SmallRows rows(40, 10);
    const QByteArray bytes = QByteArray("abcdefghij").repeated(6) + "\r\nnext line";
    const QString path = m_env.writeFile("copy.html", bytes);
    CodeHighlight ed;
    load(ed, path);
    ed.setSelection(5, 64);
    const QString expected = QString::fromLatin1(bytes.mid(5, 64));
    QCOMPARE(ed.SelText(), expected);
    QCOMPARE(ed.ClipboardText(), expected);
    ed.richControl()->copy();
    QCOMPARE(QApplication::clipboard()->text(), expected);
    QCOMPARE(ed.Line(), QString::fromLatin1(bytes.left(60)));
    QCOMPARE(ed.LineIndex(), 0);
    ed.setSelStart(62);
    QCOMPARE(ed.LineIndex(), 1);
    QCOMPARE(ed.Line(), QStringLiteral("next line"));
    QCOMPARE(ed.Search(QStringLiteral("JABC"), 0), qsizetype(9));
    QCOMPARE(ed.SelText(), QStringLiteral("jabc"));
}

void TestLongLines::rowsFollowTheLineLength()
{
    // A line that grows past the split length goes into rows; one that
    // shrinks to the join length is one block again; the text never changes.
    SmallRows rows(40, 10);
    const QString path = m_env.writeFile("grow.html", "short\r\nline");
    CodeHighlight ed;
    load(ed, path);
    QCOMPARE(rowCount(ed), 2);
    ed.setSelStart(5);
    ed.setSelText(QString(45, u'x'));
    QVERIFY(rowCount(ed) > 2);
    QCOMPARE(ed.LineCount(), 2);
    QCOMPARE(ed.Text(), QStringLiteral("short") + QString(45, u'x') + QStringLiteral("\r\nline"));
    ed.setSelection(3, 40);
    ed.setSelText(QString());
    ed.ArrangeRows();
    QCOMPARE(rowCount(ed), 2);
    QCOMPARE(ed.Text(), QStringLiteral("sho") + QString(7, u'x') + QStringLiteral("\r\nline"));
    // Typing into a row makes it longer; the row is cut again when it is twice as long.
    ed.setText(QString(100, u'y'));
    QVERIFY(rowCount(ed) >= 10);
    ed.setSelStart(35);
    ed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ed));
    QTest::keyClicks(ed.richControl(), QString(25, u'z'));
    ed.ArrangeRows();
    QVERIFY(longestRow(ed) <= 20);
    QCOMPARE(ed.Text(), QString(35, u'y') + QString(25, u'z') + QString(65, u'y'));
}

void TestLongLines::rowsAreNeverColoured()
{
    // A line in rows is longer than the colouring limit: neither typing nor
    // a new language colours its rows, and the soft breaks keep their place.
    SmallRows rows(40, 10);
    LargeFileLimit = 50;
    const QByteArray bytes = "<b>x</b>\r\n" + QByteArray("<i>y</i> ").repeated(10);
    const QString path = m_env.writeFile("colour.html", bytes);
    CodeHighlight ed;
    load(ed, path);
    const int rowsBefore = rowCount(ed);
    QVERIFY(rowsBefore > 2);
    auto colouredAt = [&](qsizetype q) {
        QTextCursor c(ed.richControl()->document());
        c.setPosition(int(ed.toDocumentPosition(q)) + 1);
        return c.charFormat().hasProperty(QTextFormat::ForegroundBrush);
    };
    ed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ed));
    // A short line is coloured as it is typed in, a line in rows is not.
    ed.setSelStart(8);
    QTest::keyClick(ed.richControl(), Qt::Key_Space);
    QVERIFY(colouredAt(0));
    ed.setSelStart(31);
    QTest::keyClicks(ed.richControl(), QStringLiteral("<u> "));
    ed.setSelStart(0);
    QVERIFY(!colouredAt(31));
    QVERIFY(!colouredAt(13));
    // A new language colours the text anew: too long, so it is left plain, rows and all.
    ed.setLanguage(1);
    ed.setLanguage(3);
    QVERIFY(!colouredAt(0));
    ed.ArrangeRows();
    QCOMPARE(rowCount(ed), rowsBefore);
    checkAgainst(ed, crlfOf(bytes).insert(8, u' ').insert(31, QStringLiteral("<u> ")));
}

TARNEL_TEST_MAIN(TestLongLines)
#include "tst_longlines.moc"
