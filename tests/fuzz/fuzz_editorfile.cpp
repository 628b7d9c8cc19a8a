// The editor loads a file and saves it unedited: the same bytes come back.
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
    return 0;
}
