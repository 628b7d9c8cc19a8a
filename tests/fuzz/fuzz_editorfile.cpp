// The editor loads a file and saves it unedited: the same bytes come back,
// and loading it in pieces of a few bytes ends exactly as reading it whole.
#include "app/startup.h"
#include "document/codehighlight.h"
#include "fuzzsupport.h"

#include <QFile>
#include <QTemporaryDir>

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
    return 0;
}
