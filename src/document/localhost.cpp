/*
 * Supplies the settings name and default address, computed afresh each call.
 */
#include "document/localhost.h"

#include "platform/programfolder.h"

QString LocalHostAppName() { return ProgramFolder::path(); }

QString DefaultLocalHost() { return QStringLiteral("http://localhost/"); }
