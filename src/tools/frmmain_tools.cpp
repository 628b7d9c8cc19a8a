// Tools: the main window's side of the Error Checker layer and the Tidy preset items.
#include "app/frmmain.h"

#include "platform/programfolder.h"
#include "tools/tidychecker.h"
#include "tools/tidyscriptrun.h"

#include <QAction>
#include <QFile>

void frmMain::mnuTidyPreset_Click(int index)
{
    frmDocument *doc = ActiveForm();
    QAction *item = menuItem(QStringLiteral("mnuTidyPreset"), index);
    if (!doc || !item)
        return TidyScriptFailed();
    // Presets are opaque to the program: the file goes to tidy byte for byte.
    QFile preset(ProgramFolder::resolve(QStringLiteral("Tidy/Presets")) + QLatin1Char('/') + item->text());
    if (!preset.open(QIODevice::ReadOnly))
        return TidyScriptFailed();
    const QByteArray configuration = preset.readAll();
    if (preset.error() != QFileDevice::NoError)
        return TidyScriptFailed();
    RunTidyScript(doc, configuration, true);
}

void frmMain::wireToolsCommands()
{
    new TidyChecker(this);
}
