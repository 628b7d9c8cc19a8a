// The plain rules of the caret status and the previews beside the caret: colour swatch, picture, character entity.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace PreviewRules {

// "Line: 3" for the line index 2; "Character: 57" for the caret position 57
// (line breaks count as two characters).
QString linePanelText(int lineIndex);
QString characterPanelText(qsizetype selStart);

// A selection of "#" and six more characters shows a colour swatch.
bool isColourSelection(const QString &sel);

// A selection whose last three characters are "jpg", "gif" or "bmp" (any case)
// names a picture to preview.
bool isPictureSelection(const QString &sel);
// The size a picture of natural size (twips) is shown at: its longer side at
// most 1100 twips, the other scaled with it.
QSize scaledPictureSize(QSize natural);

// The character a numeric character reference stands for. digits is what
// stands between "&#" and ";": decimal ("65") or hexadecimal ("x41", "X41").
// 128 to 159 map through Windows-1252, as browsers read them. nullopt when
// the number cannot be read, is 0, a surrogate or beyond the last code point.
std::optional<char32_t> decodeNumericReference(const QString &digits);

// The text of the entity strip for a selection that begins with "&" and ends
// with ";": "Numbered entitie = 'A'" for "&#65;", "Entitie = '© '" for
// "&copy;" found in the special-character items (case matters). nullopt when
// the selection is no entity, the number is invalid or no item matches.
std::optional<QString> entityStripText(const QString &sel, const QStringList &specialCharacterItems);

} // namespace PreviewRules
