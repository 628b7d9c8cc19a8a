/*
 * Builds the list of fixed settings and writes it to the settings store; separately, it deletes
 * the recent-address file and blanks the recent documents. WriteResetSettings walks the list that
 * ResetSettingsValues builds afresh at each call, so an entry added there is written without
 * further code. The three commands share no state here and need no order among themselves.
 */
#include "options/resetcommands.h"

#include "dialogs/elements/recentaddresses.h"
#include "options/editorcolorschemes.h"
#include "options/optionsettings.h"
#include "platform/settingsstore.h"

#include <QFile>

namespace {

// Stored as decimal text, not hex: 0x0000FF becomes "255".
QString colour(quint32 value) { return QString::number(value); }

// Needs a table with at least one entry; a scheme appended after the last one would become the
// reset colours.
const EditorColorScheme &ownScheme()
{
    // The reset colours are the program's own scheme, the last of the table.
    return EditorColorSchemes().back();
}

} // namespace

QList<ResetValue> ResetSettingsValues()
{
    const EditorColorScheme &c = ownScheme();
    return {
        {"Auto", "Save", "0"},
        {"Editor", "WordWrap", "0"},
        {"Editor", "TagCase", "1"},
        {"Browser1", "Name", ""},
        {"Browser1", "Path", ""},
        {"Browser2", "Name", ""},
        {"Browser2", "Path", ""},
        {"Browser3", "Name", ""},
        {"Browser3", "Path", ""},
        {"Browser4", "Name", ""},
        {"Browser4", "Path", ""},
        {"Auto", "Tag", "1"},
        // With its closing "/", like the default: the preview puts the file
        // name straight after it.
        {"Settings", "LocalHost", DefaultLocalHost()},
        {"Auto", "Attribute", "1"},
        {"Auto", "TagInsertGT", "1"},
        {"Auto", "TagDuration", "150"},
        {"Auto", "AttributeDuration", "700"},
        {"Auto", "Closetag", "1"},
        {"Auto", "ClosetagVersion", "2"},
        {"Auto", "Refresh", "0"},
        {"Auto", "RefreshNumber", "200"},
        {"Settings", "Startup", "3"},
        {"Colors", "Background", colour(c.background)},
        {"Colors", "Tag", colour(c.tag)},
        {"Colors", "Comment", colour(c.comment)},
        {"Colors", "Table", colour(c.table)},
        {"Colors", "Special", colour(c.special)},
        {"Language", "GiveCorrectCase", "1"},
        {"Editor", "FontName", "Courier New"},
        {"Editor", "FontSize", "10"},
        {"Language", "Syntax", "1"},
    };
}

void WriteResetSettings()
{
    for (const ResetValue &v : ResetSettingsValues()) {
        // Both section and key are compared, since Settings/Startup shares the section but goes
        // through the plain SaveSetting.
        if (v.section == QLatin1String("Settings") && v.key == QLatin1String("LocalHost"))
            SettingsStore::SaveSetting(LocalHostAppName(), v.section, v.key, v.value);
        else
            SaveSetting(v.section, v.key, v.value);
    }
}

bool DeleteRecentAddressFile()
{
    const QString path = RecentAddresses::path();
    // A missing file gives false before any removal is tried.
    return QFile::exists(path) && QFile::remove(path);
}

void ClearRecentDocuments()
{
    // Counts from 1 because the number becomes part of the key.
    for (int n = 1; n <= 4; ++n)
        SaveSetting("Recent", QStringLiteral("Recent%1").arg(n), QString());
}
