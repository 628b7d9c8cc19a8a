// Test fixture for the tidy tools: a document fixture whose tidy sees no user's configuration, and stand-in tidy programs.
#pragma once

#include "document/designview.h"
#include "document/tst_frmdocument_fixture.h"
#include "tools/tidyscriptrun.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardPaths>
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

    // The tidy on PATH, as the tests found it before changing anything.
    QString realTidy = QStandardPaths::findExecutable("tidy");

    // The program's own tidy: the real one, once the file "go" stands in
    // HOME. Until then it waits, so a test sees a run that goes on as long as
    // it likes. It writes the page it was handed to HOME/page first, then
    // its process id to HOME/pid, whole at once.
    void gatedTidy()
    {
        ownTidy("echo \"$6\" > \"$HOME/page\"\necho $$ > \"$HOME/pid.new\"\nmv \"$HOME/pid.new\" \"$HOME/pid\"\n"
                "while [ ! -e \"$HOME/go\" ]; do sleep 0.02; done\n"
                "exec '" + realTidy.toUtf8() + "' \"$@\"\n");
    }
    // The gated tidy has started, and may go on now.
    bool gateReached() const { return QFile::exists(home.path() + "/pid"); }
    void openGate() { QFile(home.path() + "/go").open(QIODevice::WriteOnly); }
    // The gated tidy's process id and the run folder it was handed.
    QString tidyProcess() const { return QString::fromUtf8(read(home.path() + "/pid")).trimmed(); }
    QString runFolder() const
    {
        return QFileInfo(QString::fromUtf8(read(home.path() + "/page")).trimmed()).absolutePath();
    }

    // The main window's tidy rewrite.
    TidyScriptRun *run() const { return TidyScriptRun::of(main.get()); }
    // Starts a rewrite by start and waits until it is over and told.
    template<typename Start>
    bool runEnds(Start start)
    {
        QSignalSpy ended(run(), &TidyScriptRun::ended);
        start();
        return ended.count() > 0 || ended.wait(120000);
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
