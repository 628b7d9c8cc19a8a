/*
 * Turns stored setting texts into switches and delays. Each accessor names its section, key and
 * default, and number() does the parsing for both kinds; no value is kept here between calls.
 */
#include "completion/completionsettings.h"

#include "platform/settingsstore.h"

#include <cmath>

namespace {

std::optional<double> number(const QString &section, const QString &key, const QString &defaultText)
{
    bool ok = false;
    const double v = GetSetting(section, key, defaultText).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// "1" and "1.0" are on; any other number is off, and so is unreadable text, which does not fall
// back to the default.
bool isOn(const QString &section, const QString &key, const QString &defaultText)
{
    const std::optional<double> v = number(section, key, defaultText);
    return v && *v == 1.0;
}

std::optional<int> delay(const QString &section, const QString &key, const QString &defaultText)
{
    const std::optional<double> v = number(section, key, defaultText);
    // The range is checked before rounding so that the result fits an int. "700.4" gives 700;
    // negative values pass through.
    if (!v || *v > 2147483647.0 || *v < -2147483648.0)
        return std::nullopt;
    return int(std::lround(*v));
}

} // namespace

namespace CompletionSettings {

bool tagPopup() { return isOn("Auto", "Tag", "1"); }
bool attributePopup() { return isOn("Auto", "Attribute", "1"); }
bool tagInsertGT() { return isOn("Auto", "TagInsertGT", "0"); }
bool closeTag() { return isOn("Auto", "Closetag", "1"); }
bool closeTagAtOnce() { return isOn("Auto", "ClosetagVersion", "2"); }
bool valuePopup() { return isOn("Settings", "DoValue", "1"); }

std::optional<int> tagDelay() { return delay("Auto", "TagDuration", "1"); }
std::optional<int> attributeDelay() { return delay("Auto", "AttributeDuration", "700"); }
std::optional<int> valueDelay() { return delay("Settings", "Value", "500"); }

} // namespace CompletionSettings
