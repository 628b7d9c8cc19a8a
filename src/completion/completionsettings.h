// The switches and delays of code completion, read from the settings at every use.
#pragma once

#include <optional>

namespace CompletionSettings {

// Switches are on when the stored text reads as the number 1.
bool tagPopup();          // Auto/Tag, default 1
bool attributePopup();    // Auto/Attribute, default 1
bool tagInsertGT();       // Auto/TagInsertGT, default 0
bool closeTag();          // Auto/Closetag, default 1
bool closeTagAtOnce();    // Auto/ClosetagVersion is 1 (default 2: offer the end tag)
bool valuePopup();        // Settings/DoValue, default 1

// Delays in whole milliseconds; nullopt when the stored text is no number.
std::optional<int> tagDelay();        // Auto/TagDuration, default "1"
std::optional<int> attributeDelay();  // Auto/AttributeDuration, default "700"
std::optional<int> valueDelay();      // Settings/Value, default 500

} // namespace CompletionSettings
