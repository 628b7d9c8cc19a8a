// The main window's members for the checking tools: they hand on to what the tools folder registered.
#include "app/frmmain.h"

#include "shell/commandregistry.h"

void frmMain::mnuTidyPreset_Click(int index)
{
    CommandRegistry::instance().run(QStringLiteral("mnuTidyPreset"), *this, index);
}

void frmMain::ErrorChecking()
{
    CommandRegistry::instance().run(QStringLiteral("ErrorChecking"), *this);
}

void frmMain::ErrorCheck()
{
    CommandRegistry::instance().run(QStringLiteral("ErrorCheck"), *this);
}

QString frmMain::GetTag(QString tag)
{
    return CommandRegistry::instance().call(QStringLiteral("GetTag"), tag);
}
