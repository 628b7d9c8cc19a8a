// Shared steps of the element dialog tests: Files.dat in the test's program folder and a document saved in the scratch folder.
#pragma once

#include "document/tst_frmdocument_fixture.h"

#include <QTest>

inline QString FilesDatOf(const DocumentFixture &f)
{
    return f.env.programFolder() + "/Files.dat";
}

inline void WriteFilesDat(const DocumentFixture &f, const QByteArray &bytes)
{
    QFile file(FilesDatOf(f));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A new document with text, captioned as saved at relative in the scratch
// folder (so picked files get relative addresses), caret at caret.
inline frmDocument *SavedDocument(DocumentFixture &f, const QString &relative, const QString &text, int caret = 0)
{
    frmDocument *doc = f.newDocument();
    const QString path = f.env.scratch() + "/" + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    doc->FillText(text);
    doc->setCaption(path);
    doc->rtfText->setSelStart(caret);
    return doc;
}
