// Launcher for tests: records what would have started.
#pragma once

#include "platform/launcher.h"

#include <QList>

// Installs itself as the launcher for as long as it lives. Two at once do not nest: the end of
// either uninstalls by passing null.
class FakeLauncher : public Launcher
{
public:
    struct Call { QString program; QStringList arguments; };
    FakeLauncher() { Launcher::install(this); }
    ~FakeLauncher() override { Launcher::install(nullptr); }
    // A refused start is recorded too; error is left alone on success.
    bool start(const QString &program, const QStringList &arguments, QString *error = nullptr) override
    {
        calls.append({program, arguments});
        if (!succeed && error)
            *error = QStringLiteral("not started");
        return succeed;
    }
    QList<Call> calls;
    bool succeed = true;
};
