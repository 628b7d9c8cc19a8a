// Test fixture for the tidy tools: a document fixture whose tidy sees no user's configuration, and stand-in tidy programs.
#pragma once

#include "document/designview.h"
#include "document/tst_frmdocument_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

struct TidyFixture : DocumentFixture
{
    QTemporaryDir home;
    QByteArray savedHome = qgetenv("HOME");
    QByteArray savedPath = qgetenv("PATH");

    // Tidy reads ~/.tidyrc and $HTML_TIDY: neither may change what a test sees.
    TidyFixture()
    {
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("HTML_TIDY");
    }
    ~TidyFixture()
    {
        qputenv("HOME", savedHome);
        qputenv("PATH", savedPath);
    }

    // Leaves only an empty folder on PATH, so no tidy is found there.
    void hideTidyFromPath() { qputenv("PATH", home.path().toLocal8Bit()); }

    // Puts a shell script in the program's Tidy folder as its own tidy.
    void ownTidy(const QByteArray &script)
    {
        const QString path = env.programFolder() + "/Tidy/tidy";
        QDir().mkpath(env.programFolder() + "/Tidy");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + script);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A new document holding text (line breaks as given), unmodified.
    frmDocument *documentWith(const QByteArray &text)
    {
        const QString path = env.writeFile("page.html", text);
        frmDocument *doc = newDocument();
        doc->LoadDocumentFile(path);
        doc->setCaption(path);
        return doc;
    }

    // The same in design view, with html pasted there and not yet in the
    // source; null when the design view never became ready.
    frmDocument *designViewWithEdit(const QByteArray &text, const QString &html)
    {
        frmDocument *doc = documentWith(text);
        main->show();
        doc->Toolbar1_ButtonClick(4);
        if (!QTest::qWaitFor([doc] { return doc->Design->isReady(); }, 30000))
            return nullptr;
        doc->Design->PasteHTML(html);
        return QTest::qWaitFor([doc] { return doc->Design->IsDirty(); }, 30000) ? doc : nullptr;
    }
};
