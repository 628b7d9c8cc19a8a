// Edits of a large text, with and without a long line in rows: the text the
// editor hands out stays that of its document after every key, command and
// host change, each undo step brings back the text it recorded and each redo
// step the one after it, Search finds what the text has, and the saved bytes
// are the document's. A page opened costs one copy of its text, the
// document's, until it is first asked for or changed.
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/softbreaks.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The editor's text read from its document, not from the editor's own copy.
QString documentText(const CodeHighlight &ed)
{
    const QTextDocument *doc = ed.richControl()->document();
    return ed.softBreaks().text(0, doc->characterCount() - 1,
                                [](const QTextBlock &) { return QStringLiteral("\r\n"); });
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

// A page of ordinary lines with one long line in the middle (in rows when
// rows are small), about size characters.
QByteArray page(qsizetype size, QRandomGenerator &random)
{
    static const char *const words[] = {"<a href=\"#top\">", "Top</a>", "<b>", "bold</b>", "x&amp;y",
                                        "<p class=\"note\">", "text", "more", "HREF", "\t"};
    QByteArray out = "<html>\n<head><title>t</title></head>\n<body>\n";
    bool longDone = false;
    while (out.size() < size) {
        const bool longLine = !longDone && out.size() > size / 2;
        const int count = longLine ? 3000 : int(random.bounded(1, 12));
        for (int i = 0; i < count; ++i) {
            out += words[random.bounded(int(std::size(words)))];
            out += ' ';
        }
        out += random.bounded(5) == 0 ? "\r\n" : "\n";
        longDone = longDone || longLine;
    }
    return out + "</body>\n</html>\n";
}

// Hands every event of the object it watches to a function.
class EventHandler : public QObject
{
public:
    explicit EventHandler(std::function<void(QEvent *)> handle) : m_handle(std::move(handle)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        m_handle(event);
        return false;
    }

private:
    std::function<void(QEvent *)> m_handle;
};

} // namespace

class TestCodeHighlightLarge : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        LargeFileLimit = 20000;
        Prompts::install(&m_prompts);
        SaveSetting("Settings", "Bigfile", "False");
        // Every road that changes the text makes the editor's copy first.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("before the editor made its copy")));
    }
    void cleanup()
    {
        SoftBreaks::setLengths(0, 0);
        Prompts::install(nullptr);
    }
    void editsKeepTextAndUndoInStep_data();
    void editsKeepTextAndUndoInStep();
    void searchFindsWhatTheTextHas();
    void firstChangeOfAnOpenedPageUndoes_data();
    void firstChangeOfAnOpenedPageUndoes();
    void changeTheEditorDidNotSeeKeepsUndoSound();
    void newWidthOfUnwrappedLinesLaysNoneOut();

private:
    // An editor on screen with the page opened in it and all of it in.
    void open(CodeHighlight &ed, const QByteArray &bytes);
    ScriptedPrompts m_prompts;
    TestEnv m_env;
};

void TestCodeHighlightLarge::editsKeepTextAndUndoInStep_data()
{
    QTest::addColumn<qsizetype>("size");   // characters of the page
    QTest::addColumn<int>("rows");         // row length (0: the program's)
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("pieces");       // the load's and the copy's pieces, in bytes (0: the program's)
    QTest::newRow("200 KB") << qsizetype(200000) << 0 << 120 << 1 << 0;
    QTest::newRow("200 KB, other edits") << qsizetype(200000) << 0 << 120 << 2 << 0;
    QTest::newRow("200 KB in small rows") << qsizetype(200000) << 40 << 120 << 3 << 0;
    QTest::newRow("200 KB in small rows, other edits") << qsizetype(200000) << 40 << 120 << 4 << 0;
    QTest::newRow("30 KB") << qsizetype(30000) << 0 << 120 << 5 << 0;
    QTest::newRow("1.2 MB") << qsizetype(1200000) << 0 << 30 << 6 << 0;
    // The editor's copy of the text made a small piece at a time while the
    // edits go on, each of them before, inside or across the part made.
    QTest::newRow("200 KB, copied in small pieces") << qsizetype(200000) << 0 << 150 << 7 << 40;
    QTest::newRow("200 KB in small rows, copied in small pieces") << qsizetype(200000) << 40 << 150 << 8 << 40;
}

void TestCodeHighlightLarge::editsKeepTextAndUndoInStep()
{
    // Random keys, commands and host changes; after each, the text handed
    // out is the document's, and the text of each undo step is noted. Undo
    // all the way back then brings back each noted text, and Redo each again.
    QFETCH(qsizetype, size);
    QFETCH(int, rows);
    QFETCH(int, steps);
    QFETCH(int, seed);
    QFETCH(int, pieces);
    const qsizetype programPieces = CodeHighlight::loadPieceBytes();
    auto restorePieces = qScopeGuard([programPieces] { CodeHighlight::setLoadPieceBytes(programPieces); });
    if (pieces > 0)
        CodeHighlight::setLoadPieceBytes(pieces);
    QRandomGenerator random{quint32(seed)};
    const QString path = m_env.writeFile("large.html", page(size, random));
    if (rows > 0)
        SoftBreaks::setLengths(rows * 2, rows);
    CodeHighlight ed;
    ed.resize(600, 300);
    ed.setMargin(250000);
    ed.setLanguage(3);
    QVERIFY(ed.LoadFile(path));
    ed.FinishLoading();
    ed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ed));
    // A host that completes a word (F2), indents a new line (Enter) and
    // closes a tag ('>') itself while it handles the key.
    connect(&ed, &CodeHighlight::KeyDown, &ed, [&ed](int &code, int &) {
        if (code == 113) {
            const qsizetype at = ed.SelStart();
            ed.setSelection(qMax<qsizetype>(0, at - 3), qMin<qsizetype>(at, 3));
            ed.setSelText(QStringLiteral("completed"));
            code = 0;
        } else if (code == 13 && ed.SelLength() == 0) {
            ed.setSelText(QStringLiteral("\r\n    "));
            code = 0;
        }
    });
    connect(&ed, &CodeHighlight::KeyPress, &ed, [&ed](int &ascii) {
        if (ascii == '>') {
            ed.setSelText(QStringLiteral("></b>"));
            ed.setSelStart(ed.SelStart() - 4);
            ascii = 0;
        }
    });
    QWidget *rich = ed.richControl();
    QHash<int, QString> stepTexts;  // undo index -> its text
    // While the copy is made in pieces the text is not asked for whole (that
    // would make the rest at once): what each step took out shows in Undo.
    auto check = [&](const QString &what) {
        const QString text = documentText(ed);
        if (pieces == 0 || ed.holdsWholeText())
            QVERIFY2(ed.Text() == text, qPrintable(what));
        QCOMPARE(ed.TextLength(), text.size());
    };
    // The text of the step now current; the steps the last one made before
    // it are not noted (their texts are the ring's to know), and whatever a
    // branch given up left noted there goes.
    auto note = [&](int before) {
        ed.AddUndo();
        const int now = ed.undoRing().index();
        for (int i = before + 1; i < now; ++i)
            stepTexts.remove(i);
        stepTexts[now] = documentText(ed);
    };
    note(-1);
    for (int step = 0; step < steps; ++step) {
        const qsizetype at = random.bounded(ed.TextLength() + 1);
        const qsizetype other = random.bounded(ed.TextLength() + 1);
        const int span = int(random.bounded(1, 700));
        int action = int(random.bounded(18));
        // Search, Undo and Redo ask for the whole text: not while the copy is made.
        if (pieces > 0 && !ed.holdsWholeText() && (action == 9 || action == 13 || action == 14))
            action = int(random.bounded(9));
        const int before = ed.undoRing().index();
        auto selectSpan = [&] { ed.setSelection(at, qMin<qsizetype>(span, ed.TextLength() - at)); };
        ed.setSelStart(at);
        switch (action) {
        case 0:
            for (const char c : QByteArray("word"))
                QTest::keyClick(rich, Qt::Key(Qt::Key_A + (c - 'a')));
            break;
        case 1:
            QTest::keyClick(rich, Qt::Key_Space);
            QTest::keyClick(rich, Qt::Key_Q);
            QTest::keyClick(rich, Qt::Key_Period);
            break;
        case 2: QTest::keyClick(rich, Qt::Key_Backspace); QTest::keyClick(rich, Qt::Key_Backspace); break;
        case 3: QTest::keyClick(rich, Qt::Key_Delete); QTest::keyClick(rich, Qt::Key_Delete); break;
        case 4: QTest::keyClick(rich, Qt::Key_Backspace, Qt::ControlModifier); break;
        case 5: QTest::keyClick(rich, Qt::Key_Delete, Qt::ControlModifier); break;
        case 6: selectSpan(); QTest::keyClick(rich, Qt::Key_Z, Qt::ShiftModifier); break;
        case 7:
            selectSpan();
            QTest::keyClick(rich, Qt::Key_X, Qt::ControlModifier);
            ed.setSelStart(qMin(other, ed.TextLength()));
            QTest::keyClick(rich, Qt::Key_V, Qt::ControlModifier);
            break;
        case 8: selectSpan(); ed.setSelText(QStringLiteral("one\r\n") + QString(30, u'w') + QStringLiteral("\r\ntwo")); break;
        case 9:
            if (ed.Search(QStringLiteral("href"), at) >= 0)
                ed.setSelText(QStringLiteral("link"));
            break;
        // The host's changes right after a typed letter, before its snapshot is due.
        case 10: QTest::keyClick(rich, Qt::Key_X); QTest::keyClick(rich, Qt::Key_F2); break;
        case 11: QTest::keyClick(rich, Qt::Key_Y); QTest::keyClick(rich, Qt::Key_Greater, Qt::ShiftModifier); break;
        case 12: QTest::keyClick(rich, Qt::Key_Z); QTest::keyClick(rich, Qt::Key_Return); break;
        case 13:
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(rich, Qt::Key_Z, Qt::ControlModifier);
            break;
        case 14:
            for (int i = 0; i < 2; ++i)
                QTest::keyClick(rich, Qt::Key_Y, Qt::ControlModifier);
            break;
        case 15: selectSpan(); QTest::keyClick(rich, Qt::Key_Delete); break;
        case 16:
            // A selection wider than the rows around it, typed over.
            ed.setSelection(at, qMin<qsizetype>(span * 40, ed.TextLength() - at));
            QTest::keyClick(rich, Qt::Key_B);
            break;
        default:
            QTest::keyClick(rich, Qt::Key_Return);
            QTest::keyClick(rich, Qt::Key_Tab);
            QTest::keyClick(rich, Qt::Key_Backspace);
            break;
        }
        settle(ed);
        const QString what = QStringLiteral("step %1, action %2").arg(step).arg(action);
        check(what);
        if (QTest::currentTestFailed())
            return;
        if (step % 4 == 0 && (pieces == 0 || ed.holdsWholeText())) {
            // A process started from this one: the editors write the pages of
            // their text ahead of the next key, with a copy of it handed out
            // and without. Nothing changes, and no change is told.
            QSignalSpy changes(&ed, &CodeHighlight::Change);
            {
                const QString handedOut = ed.Text();
                const QString copied(handedOut.constData(), handedOut.size());
                CodeHighlight::OwnTextPagesOfAll();
                QVERIFY(handedOut == copied);
            }
            CodeHighlight::OwnTextPagesOfAll();
            check(what + QStringLiteral(", its pages written"));
            QCOMPARE(changes.count(), 0);
            if (QTest::currentTestFailed())
                return;
        }
        note(before);
    }
    // Every step back and forth again.
    for (const Qt::Key k : {Qt::Key_Z, Qt::Key_Y}) {
        for (int i = 0; i < ed.undoRing().count(); ++i) {
            QTest::keyClick(rich, k, Qt::ControlModifier);
            check(k == Qt::Key_Z ? QStringLiteral("undo") : QStringLiteral("redo"));
            const auto noted = stepTexts.constFind(ed.undoRing().index());
            if (noted != stepTexts.cend())
                QVERIFY2(ed.Text() == *noted, qPrintable(QStringLiteral("step %1").arg(ed.undoRing().index())));
            if (QTest::currentTestFailed())
                return;
        }
    }
    QCOMPARE(ed.undoRing().index(), ed.undoRing().count() - 1);
    // The saved text is the document's, each line with its own break.
    QString file = ed.FileText();
    QString text = ed.Text();
    file.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QVERIFY(file == text);
}

void TestCodeHighlightLarge::searchFindsWhatTheTextHas()
{
    // Search finds what the text has, at the same place, whatever the case,
    // next to line breaks and across the rows of a long line.
    QRandomGenerator random{7};
    QByteArray bytes = page(400000, random);
    const QString path = m_env.writeFile("search.html", bytes);
    QString model = QString::fromUtf8(bytes);
    model.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    model.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    for (const int rows : {0, 40}) {
        if (rows > 0)
            SoftBreaks::setLengths(rows * 2, rows);
        CodeHighlight ed;
        ed.setMargin(250000);
        QVERIFY(ed.LoadFile(path));
        ed.FinishLoading();
        for (int i = 0; i < 300; ++i) {
            const qsizetype from = random.bounded(model.size());
            const int length = int(random.bounded(1, 40));
            QString needle = model.mid(from, length);
            needle.remove(u'\r');
            needle.remove(u'\n');
            if (needle.isEmpty())
                continue;
            needle = i % 2 ? needle.toUpper() : needle.toLower();
            const qsizetype start = i % 3 == 0 ? from : random.bounded(model.size() + 1);
            const qsizetype expected = model.indexOf(needle, start, Qt::CaseInsensitive);
            QCOMPARE(ed.Search(needle, start), expected);
            if (expected >= 0) {
                QCOMPARE(ed.SelStart(), expected);
                QCOMPARE(ed.SelLength(), needle.size());
            }
        }
        QCOMPARE(ed.Search(QStringLiteral("no such words here"), 0), qsizetype(-1));
        QCOMPARE(ed.Search(QStringLiteral("x"), model.size() + 1), qsizetype(-1));
        QCOMPARE(ed.Search(QStringLiteral("</html>\r\n"), 0), model.indexOf(QStringLiteral("</html>\r\n")));
        SoftBreaks::setLengths(0, 0);
    }
}

void TestCodeHighlightLarge::open(CodeHighlight &ed, const QByteArray &bytes)
{
    ed.resize(600, 300);
    ed.setLanguage(3);
    ed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ed));
    QVERIFY(ed.LoadFile(m_env.writeFile("opened.html", bytes)));
    QVERIFY(ed.Loading());
    QTRY_VERIFY(!ed.Loading());
    QTest::qWait(20);
}

void TestCodeHighlightLarge::firstChangeOfAnOpenedPageUndoes_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<int>("rows");        // row length (0: the program's)
    QTest::addColumn<int>("undos");       // Undo steps back to the page as opened
    QTest::addColumn<bool>("copyAtOnce");  // the act makes the copy whole there and then
    for (const char *act : {"letter", "backspace", "delete", "word deleted", "enter", "typed over a selection",
                            "cut", "paste", "input method", "drop", "host's change"})
        QTest::newRow(act) << QString::fromLatin1(act) << 0 << 1 << false;
    // The host changes the text as it handles the key, which then deletes
    // a character the host's change moved: two changes of one key.
    QTest::newRow("host's change, then the key's own")
        << QStringLiteral("host's change, then the key's own") << 0 << 2 << false;
    // Changes all over the page at once, as a replace of every match makes.
    QTest::newRow("changes far apart") << QStringLiteral("changes far apart") << 0 << 1 << true;
    QTest::newRow("whole text set") << QStringLiteral("whole text set") << 0 << 1 << true;
    // Events of kinds no road of the editor notes: the copy is made whole
    // before they are handled.
    for (const char *act : {"input method replacing lines before the caret", "event of a kind of its own",
                            "edit through the document handed out"})
        QTest::newRow(act) << QString::fromLatin1(act) << 0 << 1 << true;
    QTest::newRow("event of a kind of its own, in small rows") << QStringLiteral("event of a kind of its own") << 40
                                                               << 1 << true;
    QTest::newRow("letter, in small rows") << QStringLiteral("letter") << 40 << 1 << false;
    QTest::newRow("word deleted, in small rows") << QStringLiteral("word deleted") << 40 << 1 << false;
    QTest::newRow("typed over a selection, in small rows") << QStringLiteral("typed over a selection") << 40 << 1 << false;
    QTest::newRow("drop, in small rows") << QStringLiteral("drop") << 40 << 1 << false;
}

void TestCodeHighlightLarge::firstChangeOfAnOpenedPageUndoes()
{
    // The page opened costs one copy of its text; what reads the text
    // without needing the whole of it (its length, lines, the caret, keys that
    // move about, a click) makes no second one. The first change, whichever
    // road it comes by, does not wait for one: what it takes out is noted
    // just before it, and the copy is made once the loop is idle. One Undo
    // brings back the page as opened and Redo the change.
    QFETCH(QString, act);
    QFETCH(int, rows);
    QFETCH(int, undos);
    QFETCH(bool, copyAtOnce);
    QRandomGenerator random{11};
    if (rows > 0)
        SoftBreaks::setLengths(rows * 2, rows);
    CodeHighlight ed;
    open(ed, page(600000, random));
    QVERIFY(!ed.holdsWholeText());
    const QString opened = documentText(ed);
    QCOMPARE(ed.TextLength(), opened.size());
    QVERIFY(ed.LineCount() > 1000);
    const qsizetype middle = opened.indexOf(QStringLiteral("\r\n"), opened.size() / 2) + 2;
    QVERIFY(ed.LineStartPos(ed.LineCount() / 2) > 0);
    (void)ed.Line();
    // Moving about the page and clicking into it read it: no copy either.
    QWidget *rich = ed.richControl();
    QWidget *view = ed.richControl()->viewport();
    QTest::keyClick(rich, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(rich, Qt::Key_PageDown);
    QTest::keyClick(rich, Qt::Key_Down);
    QTest::keyClick(rich, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(rich, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    ed.setSelStart(middle + 5);
    QCOMPARE(ed.SelStart(), middle + 5);
    QVERIFY(!ed.holdsWholeText());

    const QPoint caret = ed.richControl()->cursorRect().center();
    if (act == QLatin1String("letter")) {
        QTest::keyClick(rich, Qt::Key_Q);
    } else if (act == QLatin1String("backspace")) {
        ed.setSelStart(middle);  // joins two lines
        QTest::keyClick(rich, Qt::Key_Backspace);
    } else if (act == QLatin1String("delete")) {
        QTest::keyClick(rich, Qt::Key_Delete);
    } else if (act == QLatin1String("word deleted")) {
        QTest::keyClick(rich, Qt::Key_Backspace, Qt::ControlModifier);
    } else if (act == QLatin1String("enter")) {
        QTest::keyClick(rich, Qt::Key_Return);
    } else if (act == QLatin1String("typed over a selection")) {
        ed.setSelection(middle, 20000);
        QTest::keyClick(rich, Qt::Key_B);
    } else if (act == QLatin1String("cut")) {
        ed.setSelection(middle, 3000);
        QTest::keyClick(rich, Qt::Key_X, Qt::ControlModifier);
    } else if (act == QLatin1String("paste")) {
        QApplication::clipboard()->setText(QStringLiteral("pasted\nlines"));
        QTest::keyClick(rich, Qt::Key_V, Qt::ControlModifier);
    } else if (act == QLatin1String("input method")) {
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("\u00E9t\u00E9"));
        QApplication::sendEvent(rich, &typed);
    } else if (act == QLatin1String("drop")) {
        // Text dragged in from another program, put at the caret.
        QMimeData mime;
        mime.setText(QStringLiteral("dropped\nin"));
        QDragEnterEvent enter(caret, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        QDragMoveEvent move(caret, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QDropEvent drop(QPointF(caret), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &drop);
    } else if (act == QLatin1String("host's change, then the key's own")) {
        connect(&ed, &CodeHighlight::KeyDown, &ed, [&ed](int &code, int &) {
            if (code == 8)
                ed.setSelText(QStringLiteral("<i>"));
        });
        QTest::keyClick(rich, Qt::Key_Backspace);
    } else if (act == QLatin1String("changes far apart")) {
        for (const qsizetype at : {qsizetype(100), middle, opened.size() - 200}) {
            ed.setSelection(at, 5);
            ed.setSelText(QStringLiteral("<u>"));
        }
    } else if (act == QLatin1String("input method replacing lines before the caret")) {
        // As an input method that mends what was typed may: its replacement
        // reaches back over many lines.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("mended"), -3000, 3000);
        QApplication::sendEvent(rich, &typed);
    } else if (act == QLatin1String("event of a kind of its own")) {
        // An event of a kind the editor knows nothing of, which a handler
        // ahead of the edit's own takes to change the text by none of the
        // editor's roads.
        const auto kind = QEvent::Type(QEvent::registerEventType());
        EventHandler handler([&](QEvent *event) {
            if (event->type() != kind)
                return;
            QTextCursor c(ed.richControl()->document());
            c.setPosition(int(ed.toDocumentPosition(middle)));
            c.setPosition(int(ed.toDocumentPosition(middle + 700)), QTextCursor::KeepAnchor);
            c.insertText(QStringLiteral("its own\nkind"));
        });
        rich->installEventFilter(&handler);
        // The editor sees every event first, as it does the ones it knows.
        rich->removeEventFilter(&ed);
        rich->installEventFilter(&ed);
        QEvent event(kind);
        QApplication::sendEvent(rich, &event);
        rich->removeEventFilter(&handler);
    } else if (act == QLatin1String("edit through the document handed out")) {
        QTextCursor c(ed.document());
        c.setPosition(int(ed.toDocumentPosition(middle)));
        c.setPosition(int(ed.toDocumentPosition(middle + 700)), QTextCursor::KeepAnchor);
        c.insertText(QStringLiteral("by the document"));
    } else if (act == QLatin1String("host's change")) {
        ed.setSelection(middle, 700);
        ed.setSelText(QStringLiteral("<b>host</b>\r\n"));
    } else {
        ed.setText(QStringLiteral("<p>all new</p>"));
    }
    QCOMPARE(ed.holdsWholeText(), copyAtOnce);
    settle(ed);
    const QString changed = documentText(ed);
    QVERIFY(changed != opened);
    // Made between keys.
    QTRY_VERIFY(ed.holdsWholeText());
    QVERIFY(ed.Text() == changed);
    for (int i = 0; i < undos; ++i)
        QTest::keyClick(rich, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(documentText(ed) == opened);
    QVERIFY(ed.Text() == opened);
    for (int i = 0; i < undos; ++i)
        QTest::keyClick(rich, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(ed.Text() == changed);
    SoftBreaks::setLengths(0, 0);
}

void TestCodeHighlightLarge::changeTheEditorDidNotSeeKeepsUndoSound()
{
    // A change that came by a road that did not make the copy first: the
    // text handed out is still the document's, and Undo, which cannot know
    // what that change took out, goes back no further than it instead of
    // putting a wrong text in place.
    QRandomGenerator random{12};
    CodeHighlight ed;
    open(ed, page(300000, random));
    QVERIFY(!ed.holdsWholeText());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("before the editor made its copy")));
    QTextCursor c(ed.richControl()->document());
    c.setPosition(40);
    c.setPosition(90, QTextCursor::KeepAnchor);
    c.insertText(QStringLiteral("put in behind the editor's back"));
    QVERIFY(ed.holdsWholeText());
    const QString after = documentText(ed);
    QVERIFY(ed.Text() == after);
    QWidget *rich = ed.richControl();
    QTest::keyClick(rich, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(ed.Text() == after);
    QVERIFY(documentText(ed) == after);
    // From there on the history is whole again.
    ed.setSelStart(ed.TextLength() / 2);
    QTest::keyClick(rich, Qt::Key_Q);
    settle(ed);
    QVERIFY(ed.Text() == documentText(ed));
    QTest::keyClick(rich, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(documentText(ed) == after);
    QVERIFY(ed.Text() == after);
}

void TestCodeHighlightLarge::newWidthOfUnwrappedLinesLaysNoneOut()
{
    // A window made wider or narrower, or a scroll bar that comes, gives the
    // text a new width. Lines that do not wrap keep their layout: the
    // editor lays out no line it does not show, where the plain-text edit
    // would give each line of the page a layout object (some 300 bytes).
    // Lines that wrap are wrapped at the new width.
#ifndef __GLIBC__
    QSKIP("The test weighs the heap with glibc's mallinfo2, which this C library lacks.");
#else
    auto heap = [] {
        const struct mallinfo2 m = mallinfo2();
        return qint64(m.uordblks + m.hblkhd);
    };
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
        bytes += "<p class=\"x\">line " + QByteArray::number(i) + "</p>\n";
    bytes += QByteArray(400, 'w') + "\n";
    CodeHighlight ed;
    ed.setMargin(250000);
    open(ed, bytes);
    QScrollBar *bar = ed.richControl()->horizontalScrollBar();
    const int widest = bar->maximum() + ed.richControl()->viewport()->width();
    QVERIFY(bar->maximum() > 0);
    const qint64 before = heap();
    for (const int width : {900, 400, 700}) {
        ed.resize(width, 300);
        QCoreApplication::processEvents();
        // The scroll bar reaches the end of the widest line at each width.
        QCOMPARE(bar->maximum() + ed.richControl()->viewport()->width(), widest);
    }
    QVERIFY2(heap() - before < 100000 * 16,
             qPrintable(QStringLiteral("%1 bytes more").arg(heap() - before)));

    // Wrapped, the long line takes more rows on screen as the text narrows.
    ed.setMargin(0);
    QCoreApplication::processEvents();
    const QTextBlock longLine = ed.richControl()->document()->lastBlock().previous();
    QVERIFY(longLine.text().startsWith(QLatin1String("www")));
    ed.richControl()->setTextCursor(QTextCursor(longLine));
    ed.richControl()->ensureCursorVisible();
    QCoreApplication::processEvents();
    const int rows = longLine.layout()->lineCount();
    ed.resize(300, 300);
    QCoreApplication::processEvents();
    ed.richControl()->ensureCursorVisible();
    QCoreApplication::processEvents();
    QVERIFY(rows > 0);
    QVERIFY2(longLine.layout()->lineCount() > rows,
             qPrintable(QStringLiteral("%1 rows, then %2").arg(rows).arg(longLine.layout()->lineCount())));
#endif
}

TARNEL_TEST_MAIN(TestCodeHighlightLarge)
#include "tst_codehighlightlarge.moc"
