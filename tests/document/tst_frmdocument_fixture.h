// Test fixture for document windows: a main window with a temporary program folder, settings and scripted prompts.
#pragma once

#include "app/frmmain.h"
#include "app/startup.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/statelabel.h"
#include "platform/settingsstore.h"
#include "support/scriptedprompts.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

struct DocumentFixture
{
    TestEnv env;
    ScriptedPrompts prompts;
    std::unique_ptr<frmMain> main;

    // mode: the start mode of new documents. Source view keeps the web engine out of the test.
    explicit DocumentFixture(const QString &mode = QStringLiteral("HTML"))
    {
        LargeFileLimit = 20000;
        TempDirectory = env.scratch() + "/temp";
        QDir().mkpath(TempDirectory);
        QDir().mkpath(env.programFolder() + "/Templates");
        SaveSetting("Settings", "Mode", mode);
        SaveSetting("Auto", "Refresh", "0");
        main = std::make_unique<frmMain>();
        fMainForm = main.get();
    }
    ~DocumentFixture()
    {
        main.reset();
        fMainForm = nullptr;
    }

    frmDocument *newDocument()
    {
        main->LoadNewDoc();
        return main->ActiveForm();
    }
    // A copy of a fixture file in the scratch folder.
    QString fixture(const QString &name, const QString &as = QString())
    {
        const QString target = env.scratch() + "/" + (as.isEmpty() ? name : as);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::remove(target);
        QFile::copy(TestEnv::fixtures() + "/" + name, target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QMdiSubWindow *windowOf(frmDocument *doc)
    {
        return qobject_cast<QMdiSubWindow *>(doc->parentWidget());
    }
    int openCount() const { return int(main->documents().size()); }
};
