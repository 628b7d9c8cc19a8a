// A large text is edited without the editor keeping it whole beside its
// document: each edit reads ahead only the stretch it may take out. The text,
// every position, the undo and redo steps and Search stay exactly those of
// the same edits in a text the editor keeps whole.
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/softbreaks.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>

namespace {

// The editor's text read from its document, without asking Text() (which
// would make the whole text).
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

} // namespace

class TestCodeHighlightReadAhead : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        LargeFileLimit = 20000;
        Prompts::install(&m_prompts);
        SaveSetting("Settings", "Bigfile", "False");
    }
    void cleanup()
    {
        CodeHighlight::setWholeTextLimit(0);
        SoftBreaks::setLengths(0, 0);
        Prompts::install(nullptr);
    }
    void editsWithoutTheWholeText_data();
    void editsWithoutTheWholeText();
    void searchWithoutTheWholeText();
    void wholeTextAskedIsLetGoSoon();

private:
    ScriptedPrompts m_prompts;
    TestEnv m_env;
};

void TestCodeHighlightReadAhead::editsWithoutTheWholeText_data()
{
    QTest::addColumn<qsizetype>("size");   // characters of the page
    QTest::addColumn<qsizetype>("limit");  // whole-text limit of the large editor (0: the program's)
    QTest::addColumn<int>("rows");         // row length (0: the program's)
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("seed");
    QTest::newRow("200 KB, limit 100 KB") << qsizetype(200000) << qsizetype(100000) << 0 << 120 << 1;
    QTest::newRow("200 KB, limit 100 KB, other edits") << qsizetype(200000) << qsizetype(100000) << 0 << 120 << 2;
    QTest::newRow("200 KB in small rows") << qsizetype(200000) << qsizetype(100000) << 40 << 120 << 3;
    QTest::newRow("200 KB in small rows, other edits") << qsizetype(200000) << qsizetype(100000) << 40 << 120 << 4;
    QTest::newRow("small text, limit 5 KB") << qsizetype(30000) << qsizetype(5000) << 0 << 120 << 5;
    QTest::newRow("over the program's limit") << qsizetype(1200000) << qsizetype(0) << 0 << 30 << 6;
}

void TestCodeHighlightReadAhead::editsWithoutTheWholeText()
{
    // The same keys, commands and host changes in a large text (no whole
    // copy) and in one held whole: text, caret, undo and redo steps agree.
    QFETCH(qsizetype, size);
    QFETCH(qsizetype, limit);
    QFETCH(int, rows);
    QFETCH(int, steps);
    QFETCH(int, seed);
    QRandomGenerator random{quint32(seed)};
    const QString path = m_env.writeFile("large.html", page(size, random));
    const qsizetype large = limit;          // the large editor's limit
    const qsizetype whole = qsizetype(1) << 40;  // the other's: always whole
    auto useRows = [&] {
        if (rows > 0)
            SoftBreaks::setLengths(rows * 2, rows);
        else
            SoftBreaks::setLengths(0, 0);
    };
    CodeHighlight ed, ref;
    for (CodeHighlight *e : {&ed, &ref}) {
        CodeHighlight::setWholeTextLimit(e == &ed ? large : whole);
        e->resize(600, 300);
        e->setMargin(250000);
        e->setLanguage(3);
        useRows();
        QVERIFY(e->LoadFile(path));
        e->FinishLoading();
        e->show();
        QVERIFY(QTest::qWaitForWindowExposed(e));
        // A host that completes a word (F2), indents a new line (Enter) and
        // closes a tag ('>') itself while it handles the key.
        connect(e, &CodeHighlight::KeyDown, e, [e](int &code, int &) {
            if (code == 113) {
                const qsizetype at = e->SelStart();
                e->setSelection(qMax<qsizetype>(0, at - 3), qMin<qsizetype>(at, 3));
                e->setSelText(QStringLiteral("completed"));
                code = 0;
            } else if (code == 13 && e->SelLength() == 0) {
                e->setSelText(QStringLiteral("\r\n    "));
                code = 0;
            }
        });
        connect(e, &CodeHighlight::KeyPress, e, [e](int &ascii) {
            if (ascii == '>') {
                e->setSelText(QStringLiteral("></b>"));
                e->setSelStart(e->SelStart() - 4);
                ascii = 0;
            }
        });
    }
    CodeHighlight::setWholeTextLimit(large);
    QVERIFY(ed.TextLength() > CodeHighlight::wholeTextLimit());
    QVERIFY(!ed.holdsWholeText());
    const qsizetype overLimit = CodeHighlight::wholeTextLimit();
    const int builds = ed.wholeTextBuilds();
    const QString loaded = documentText(ed);
    CodeHighlight::setWholeTextLimit(whole);
    QCOMPARE(loaded, ref.Text());

    auto check = [&](const char *what) {
        CodeHighlight::setWholeTextLimit(large);
        QVERIFY2(!ed.holdsWholeText(), what);
        QCOMPARE(ed.wholeTextBuilds(), builds);
        const QString text = documentText(ed);
        CodeHighlight::setWholeTextLimit(whole);
        if (text != ref.Text()) {
            qsizetype d = 0;
            const QString r = ref.Text();
            while (d < text.size() && d < r.size() && text[d] == r[d])
                ++d;
            qWarning() << what << "differs at" << d << text.mid(qMax<qsizetype>(0, d - 20), 60)
                       << r.mid(qMax<qsizetype>(0, d - 20), 60);
        }
        QVERIFY2(text == ref.Text(), what);
        QCOMPARE(ed.SelStart(), ref.SelStart());
        QCOMPARE(ed.undoRing().count(), ref.undoRing().count());
        QCOMPARE(ed.undoRing().index(), ref.undoRing().index());
        CodeHighlight::setWholeTextLimit(large);
    };

    for (int step = 0; step < steps; ++step) {
        const qsizetype at = random.bounded(ed.TextLength() + 1);
        const qsizetype other = random.bounded(ed.TextLength() + 1);
        const int span = int(random.bounded(1, 700));
        const int action = int(random.bounded(18));
        for (CodeHighlight *e : {&ed, &ref}) {
            CodeHighlight::setWholeTextLimit(e == &ed ? large : whole);
            useRows();
            QWidget *rich = e->richControl();
            auto selectSpan = [&] { e->setSelection(at, qMin<qsizetype>(span, e->TextLength() - at)); };
            e->setSelStart(at);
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
                e->setSelStart(qMin(other, e->TextLength()));
                QTest::keyClick(rich, Qt::Key_V, Qt::ControlModifier);
                break;
            case 8: selectSpan(); e->setSelText(QStringLiteral("one\r\n") + QString(30, u'w') + QStringLiteral("\r\ntwo")); break;
            case 9:
                if (e->Search(QStringLiteral("href"), at) >= 0)
                    e->setSelText(QStringLiteral("link"));
                break;
            case 10: QTest::keyClick(rich, Qt::Key_F2); break;
            case 11: QTest::keyClick(rich, Qt::Key_Greater, Qt::ShiftModifier); break;
            case 12: QTest::keyClick(rich, Qt::Key_Return); break;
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
                // (the text stays over the limit)
                e->setSelection(at, std::min<qsizetype>({span * 40, e->TextLength() - at,
                                                     qMax<qsizetype>(0, e->TextLength() - 2 * overLimit)}));
                QTest::keyClick(rich, Qt::Key_B);
                break;
            default:
                QTest::keyClick(rich, Qt::Key_Return);
                QTest::keyClick(rich, Qt::Key_Tab);
                QTest::keyClick(rich, Qt::Key_Backspace);
                break;
            }
            settle(*e);
        }
        check(qPrintable(QStringLiteral("step %1, action %2").arg(step).arg(action)));
        if (QTest::currentTestFailed())
            return;
    }
    // Every step back and forth again.
    for (const Qt::Key k : {Qt::Key_Z, Qt::Key_Y}) {
        for (int i = 0; i < ref.undoRing().count(); ++i) {
            for (CodeHighlight *e : {&ed, &ref}) {
                CodeHighlight::setWholeTextLimit(e == &ed ? large : whole);
                useRows();
                QTest::keyClick(e->richControl(), k, Qt::ControlModifier);
            }
            check(k == Qt::Key_Z ? "undo" : "redo");
            if (QTest::currentTestFailed())
                return;
        }
    }
    // The saved bytes are the same.
    CodeHighlight::setWholeTextLimit(large);
    QCOMPARE(ed.FileText(), ref.FileText());
    QCOMPARE(ed.wholeTextBuilds(), builds);
}

void TestCodeHighlightReadAhead::searchWithoutTheWholeText()
{
    // Search in stretches finds what a search of the whole text finds, at
    // the same place, whatever the case, across the seams between stretches
    // and next to line breaks.
    QRandomGenerator random{7};
    QByteArray bytes = page(400000, random);
    const QString path = m_env.writeFile("search.html", bytes);
    QString model = QString::fromUtf8(bytes);
    model.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    model.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    for (const int rows : {0, 40}) {
        CodeHighlight::setWholeTextLimit(100000);
        if (rows > 0)
            SoftBreaks::setLengths(rows * 2, rows);
        CodeHighlight ed;
        ed.setMargin(250000);
        QVERIFY(ed.LoadFile(path));
        ed.FinishLoading();
        const int builds = ed.wholeTextBuilds();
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
        QCOMPARE(ed.wholeTextBuilds(), builds);
        QVERIFY(!ed.holdsWholeText());
        // A search text with a line break is looked for in the whole text.
        QCOMPARE(ed.Search(QStringLiteral("</html>\r\n"), 0), model.indexOf(QStringLiteral("</html>\r\n")));
        SoftBreaks::setLengths(0, 0);
    }
}

void TestCodeHighlightReadAhead::wholeTextAskedIsLetGoSoon()
{
    // A caller asking for the text of a large page gets it; asks that come
    // often share one copy, kept up to date with the edits between them; it
    // is let go soon after the asks stop.
    QRandomGenerator random{11};
    const QString path = m_env.writeFile("asked.html", page(200000, random));
    CodeHighlight::setWholeTextLimit(100000);
    CodeHighlight ed;
    ed.setMargin(250000);
    QVERIFY(ed.LoadFile(path));
    ed.FinishLoading();
    const int builds = ed.wholeTextBuilds();
    QVERIFY(!ed.holdsWholeText());
    const QString first = ed.Text();
    QCOMPARE(first, documentText(ed));
    ed.setSelStart(1000);
    QTest::keyClick(ed.richControl(), Qt::Key_Backspace);
    QCOMPARE(ed.Text(), documentText(ed));
    QCOMPARE(ed.Text().size(), first.size() - 1);
    QCOMPARE(ed.wholeTextBuilds(), builds + 1);
    QVERIFY(QTest::qWaitFor([&] { return !ed.holdsWholeText(); }, 10000));
    // Undo without it takes the key back.
    QTest::keyClick(ed.richControl(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(documentText(ed), first);
    QCOMPARE(ed.wholeTextBuilds(), builds + 1);
}

TARNEL_TEST_MAIN(TestCodeHighlightReadAhead)
#include "tst_codehighlightreadahead.moc"
