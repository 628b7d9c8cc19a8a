/*
 * Moves the dialog's values between the settings store and one plain struct. Reading starts from
 * the struct's defaults and replaces a member when its key is present and, for numeric keys, holds
 * a usable number; some numbers out of range become a fixed choice instead. Numeric text passes
 * through toFinite, and whole-number keys are then rounded and range-checked by toWhole. Writing
 * uses the same sections and keys, so a key renamed on one side only would come back as its
 * default.
 */
#include "options/optionsettings.h"

#include "platform/settingsstore.h"

#include <cmath>
#include <limits>

namespace {

// The order matches OptionSettings::colors, since both loops pair them by index; reordering one
// alone would swap stored colours.
const char *const kColorKeys[5] = {"Background", "Tag", "Comment", "Table", "Special"};

QString browserSection(int slot) { return QStringLiteral("Browser%1").arg(slot + 1); }

bool present(const QString &section, const QString &key)
{
    return SettingsStore::HasSetting(AppTitle(), section, key);
}

// A check box key: 0, 1 or 2; anything else reads as the default.
CheckValue readCheck(const QString &section, const QString &key, CheckValue def)
{
    if (!present(section, key))
        return def;
    // The text is rounded before the range test: "1.4" reads as 1, while "3" and "abc" give the
    // default.
    const auto v = ReadInt16(GetSetting(section, key));
    return v && *v >= 0 && *v <= 2 ? *v : def;
}

QString readText(const QString &section, const QString &key, const QString &def)
{
    return GetSetting(section, key, def);
}

// A key read as a number; nullopt when absent or no number.
template <typename Reader>
auto readNumber(const QString &section, const QString &key, Reader reader) -> decltype(reader(QString()))
{
    if (!present(section, key))
        return std::nullopt;
    return reader(GetSetting(section, key));
}

void writeCheck(const QString &section, const QString &key, CheckValue v)
{
    SaveSetting(section, key, QString::number(v));
}

// A stored text as a finite number; the platform's conversion allows blanks around it.
std::optional<double> toFinite(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Whole numbers round half to even, as the store's numeric readers always have.
template <typename T>
std::optional<T> toWhole(const QString &text)
{
    const auto v = toFinite(text);
    if (!v)
        return std::nullopt;
    const double r = std::nearbyint(*v);
    // The range is tested after rounding and before the cast, which is undefined for a value that
    // does not fit. For qint16, 32767.4 becomes 32767 and passes; 32767.5 becomes 32768 and gives
    // nullopt.
    if (r < double(std::numeric_limits<T>::min()) || r > double(std::numeric_limits<T>::max()))
        return std::nullopt;
    return T(r);
}

} // namespace

std::optional<int> ReadInt16(const QString &text)
{
    const auto v = toWhole<qint16>(text);
    return v ? std::optional<int>(*v) : std::nullopt;
}

std::optional<qint32> ReadInt32(const QString &text) { return toWhole<qint32>(text); }

std::optional<double> ReadDouble(const QString &text) { return toFinite(text); }

// 0 is a real result, for choice 4, so callers must test for >= 0 and not for non-zero.
// WriteOptionSettings uses this as its check that a choice is valid.
int EditorLanguageFor(int syntax)
{
    switch (syntax) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    case 4: return 0;
    default: return -1;
    }
}

bool ValidMilliseconds(const QString &text)
{
    const auto v = toFinite(text);
    return v && *v >= 1 && *v <= 10000;
}

OptionSettings ReadOptionSettings()
{
    OptionSettings s;
    if (const auto v = readNumber("Settings", "Color", ReadInt16))
        s.colorPicker = *v == 3 ? 3 : *v == 2 ? 2 : 1;
    // A start-up choice outside 1-6 selects no button.
    if (const auto v = readNumber("Settings", "Startup", ReadInt16))
        s.startup = *v >= 1 && *v <= 6 ? *v : 0;
    s.tagCase = readCheck("Editor", "TagCase", s.tagCase);
    // Read as signed and kept as unsigned: a stored -2147483633 becomes 0x8000000F.
    for (int i = 0; i < 5; ++i)
        if (const auto v = readNumber("Colors", kColorKeys[i], ReadInt32))
            s.colors[i] = quint32(*v);
    s.localHost = SettingsStore::GetSetting(LocalHostAppName(), "Settings", "LocalHost", DefaultLocalHost());
    if (const auto v = readNumber("Language", "Syntax", ReadDouble)) {
        // Not rounded like the other choices: 2.5 selects nothing, while text that is no number
        // keeps the default 1.
        const int whole = int(*v);
        s.syntax = double(whole) == *v && whole >= 1 && whole <= 4 ? whole : 0;
    }
    for (int i = 0; i < 4; ++i) {
        s.browserName[i] = readText(browserSection(i), "Name", QString());
        s.browserPath[i] = readText(browserSection(i), "Path", QString());
    }
    s.giveCorrectCase = readCheck("Language", "GiveCorrectCase", s.giveCorrectCase);
    s.fontName = readText("Editor", "FontName", s.fontName);
    // The number test only decides whether the stored text replaces "10"; the text itself is kept
    // unconverted, so "72" reaches the dialog as it stands.
    if (readNumber("Editor", "FontSize", ReadDouble))
        s.fontSize = GetSetting("Editor", "FontSize");
    s.refresh = readCheck("Auto", "Refresh", s.refresh);
    s.refreshNumber = readText("Auto", "RefreshNumber", s.refreshNumber);
    s.closeTag = readCheck("Auto", "Closetag", s.closeTag);
    // Any number but 1 counts as version 2, so 1.5 and 3 both read as 2.
    if (const auto v = readNumber("Auto", "ClosetagVersion", ReadDouble))
        s.closeTagVersion = *v == 1 ? 1 : 2;
    s.wordWrap = readCheck("Editor", "WordWrap", s.wordWrap);
    s.autoSave = readCheck("Auto", "Save", s.autoSave);
    s.autoTag = readCheck("Auto", "Tag", s.autoTag);
    s.autoAttribute = readCheck("Auto", "Attribute", s.autoAttribute);
    s.tagInsertGT = readCheck("Auto", "TagInsertGT", s.tagInsertGT);
    // Delays travel as text and are not checked here or when written; ValidMilliseconds is the
    // separate test for them.
    s.tagDuration = readText("Auto", "TagDuration", s.tagDuration);
    s.attributeDuration = readText("Auto", "AttributeDuration", s.attributeDuration);
    s.valueDelay = readText("Settings", "Value", s.valueDelay);
    s.doValue = readCheck("Settings", "DoValue", s.doValue);
    return s;
}

void WriteOptionSettings(const OptionSettings &s)
{
    writeCheck("Auto", "Save", s.autoSave);
    writeCheck("Editor", "WordWrap", s.wordWrap);
    writeCheck("Editor", "TagCase", s.tagCase);
    SettingsStore::SaveSetting(LocalHostAppName(), "Settings", "LocalHost", s.localHost);
    for (int i = 0; i < 4; ++i) {
        SaveSetting(browserSection(i), "Name", s.browserName[i]);
        SaveSetting(browserSection(i), "Path", s.browserPath[i]);
    }
    writeCheck("Auto", "Tag", s.autoTag);
    writeCheck("Auto", "Attribute", s.autoAttribute);
    writeCheck("Auto", "TagInsertGT", s.tagInsertGT);
    SaveSetting("Auto", "TagDuration", s.tagDuration);
    SaveSetting("Auto", "AttributeDuration", s.attributeDuration);
    SaveSetting("Settings", "Color", QString::number(s.colorPicker == 1 ? 1 : s.colorPicker == 2 ? 2 : 3));
    writeCheck("Auto", "Closetag", s.closeTag);
    SaveSetting("Auto", "ClosetagVersion", s.closeTagVersion == 1 ? "1" : "2");
    writeCheck("Auto", "Refresh", s.refresh);
    SaveSetting("Auto", "RefreshNumber", s.refreshNumber);
    // No choice leaves the stored key untouched instead of clearing it: a stored 9 reads as 0 and
    // is still 9 after writing.
    if (s.startup >= 1 && s.startup <= 6)
        SaveSetting("Settings", "Startup", QString::number(s.startup));
    for (int i = 0; i < 5; ++i)
        // Signed, as they are read: a system colour (high bit set) comes back as itself.
        SaveSetting("Colors", kColorKeys[i], QString::number(qint32(s.colors[i])));
    writeCheck("Language", "GiveCorrectCase", s.giveCorrectCase);
    if (!s.fontName.isEmpty())
        SaveSetting("Editor", "FontName", s.fontName);
    // The comparison is on exact text, so "12" is stored but "12.0" and "72" leave the old size in
    // place.
    for (int n = 8; n <= 20; ++n)
        if (s.fontSize == QString::number(n))
            SaveSetting("Editor", "FontSize", s.fontSize);
    // A syntax of 0 maps to -1 here, so the key keeps its earlier value.
    if (EditorLanguageFor(s.syntax) >= 0)
        SaveSetting("Language", "Syntax", QString::number(s.syntax));
    SaveSetting("Settings", "Value", s.valueDelay);
    writeCheck("Settings", "DoValue", s.doValue);
}
