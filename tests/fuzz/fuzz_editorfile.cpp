// The editor loads a file and saves it unedited: the same bytes come back,
// and loading it in pieces of a few bytes ends exactly as reading it whole;
// with its long lines shown in rows of a few characters, it is the same text,
// positions, lines and bytes again.
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/softbreaks.h"
#include "fuzzsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    EnsureApplication();
    static QTemporaryDir dir;
    static CodeHighlight *ed = [] {
        auto *e = new CodeHighlight;
        e->setLanguage(3);
        return e;
    }();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString in = dir.filePath(QStringLiteral("in.html"));
    const QString out = dir.filePath(QStringLiteral("out.html"));
    {
        QFile f(in);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly));
        FUZZ_CHECK(f.write(bytes) == bytes.size());
    }
    // No rows here: the text held as the lines are.
    SoftBreaks::setLengths(1 << 30, 1 << 20);
    FUZZ_CHECK(ed->LoadFile(in));
    FUZZ_CHECK(ed->SaveFile(out));
    QFile f(out);
    FUZZ_CHECK(f.open(QIODevice::ReadOnly));
    FUZZ_CHECK(f.readAll() == bytes);

    static CodeHighlight *pieces = [] {
        auto *e = new CodeHighlight;
        e->setLanguage(3);
        return e;
    }();
    const qsizetype was = CodeHighlight::loadPieceBytes();
    CodeHighlight::setLoadPieceBytes(4 + (size > 0 ? data[0] % 29 : 0));
    FUZZ_CHECK(pieces->LoadFile(in));
    // Some pieces from the event loop, the rest when the text is asked for.
    for (int i = 0; i < 3 && pieces->Loading(); ++i)
        QCoreApplication::processEvents();
    FUZZ_CHECK(pieces->Text() == ed->Text());
    CodeHighlight::setLoadPieceBytes(was);
    FUZZ_CHECK(!pieces->Loading());
    FUZZ_CHECK(pieces->FileText() == ed->FileText());
    FUZZ_CHECK(pieces->LineCount() == ed->LineCount());
    FUZZ_CHECK(pieces->SelStart() == ed->SelStart());
    FUZZ_CHECK(pieces->SaveFile(out));
    QFile g(out);
    FUZZ_CHECK(g.open(QIODevice::ReadOnly));
    FUZZ_CHECK(g.readAll() == bytes);

    // Lines longer than a few characters in rows of a few (whole, then in pieces).
    static CodeHighlight *rows = [] {
        auto *e = new CodeHighlight;
        e->setLanguage(3);
        return e;
    }();
    const int row = 2 + (size > 1 ? data[1] % 7 : 0);
    SoftBreaks::setLengths(row + (size > 2 ? data[2] % 13 : 0), row);
    for (qsizetype piece : {qsizetype(1) << 18, qsizetype(4 + (size > 3 ? data[3] % 17 : 0))}) {
        CodeHighlight::setLoadPieceBytes(piece);
        FUZZ_CHECK(rows->LoadFile(in));
        rows->FinishLoading();
        CodeHighlight::setLoadPieceBytes(was);
        FUZZ_CHECK(rows->Text() == ed->Text());
        FUZZ_CHECK(rows->FileText() == ed->FileText());
        FUZZ_CHECK(rows->LineCount() == ed->LineCount());
        FUZZ_CHECK(rows->TextLength() == ed->TextLength());
        FUZZ_CHECK(rows->SelStart() == ed->SelStart());
        const QString text = ed->Text();
        for (int line = 0; line < ed->LineCount(); ++line) {
            FUZZ_CHECK(rows->LineStartPos(line) == ed->LineStartPos(line));
            FUZZ_CHECK(rows->LineLength(ed->LineStartPos(line)) == ed->LineLength(ed->LineStartPos(line)));
        }
        for (qsizetype q = 0; q <= text.size(); ++q)
            if (q == 0 || text[q - 1] != u'\r')
                FUZZ_CHECK(rows->fromDocumentPosition(rows->toDocumentPosition(q)) == q);
        FUZZ_CHECK(rows->SaveFile(out));
        QFile h(out);
        FUZZ_CHECK(h.open(QIODevice::ReadOnly));
        FUZZ_CHECK(h.readAll() == bytes);
    }
    SoftBreaks::setLengths(0, 0);
    return 0;
}
