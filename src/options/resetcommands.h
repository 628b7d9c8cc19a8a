// What the reset buttons of the Options dialog put back: the fixed settings, the recent-address file, the recent documents.
#pragma once

#include <QList>
#include <QString>

struct ResetValue
{
    QString section;
    QString key;
    QString value;
};

// The values Reset Settings writes, in the order it writes them.
// Settings/LocalHost is among them; WriteResetSettings stores it under the
// program folder's application name, where the dialog and the preview read it.
QList<ResetValue> ResetSettingsValues();
void WriteResetSettings();

// Deletes the recent-address file of the program folder; false when there was
// none or it could not be deleted.
bool DeleteRecentAddressFile();

// Writes Recent/Recent1 to Recent4 as empty text (present, not absent).
void ClearRecentDocuments();
