// The view mode of a document window as a value: source, design, preview or split.
#pragma once

#include <QString>

// A document's view mode. The window keeps it as the text of its Status
// label ("HTML", "Design", "Preview", "Split"); the preview bar writes the
// passing text "PreviewW" to re-enter the preview, which, like an empty
// label, is Other.
enum class ViewMode { Html, Design, Preview, Split, Other };

// The one reading of a Status text: every other place asks for the value.
ViewMode ViewModeFromText(const QString &text);
// The text a mode is kept as; empty for Other.
QString ViewModeText(ViewMode mode);
