// Keyword tables of the source editor: the word lists and region tags of Visual Basic, Java, HTML and Tidy configuration.
#pragma once

class HighlightEngine;

namespace KeywordTables {

// Loads the tables of a language into the engine: 0 empties them; 1 Visual
// Basic; 2 Java; 3 HTML (tags and entities as regions); 4 Tidy configuration.
// Any other value loads nothing and returns false.
bool Load(HighlightEngine &engine, int language);

void LoadVBWords(HighlightEngine &engine);
void LoadJavaWords(HighlightEngine &engine);
void LoadTidyWords(HighlightEngine &engine);
void LoadHtmlTags(HighlightEngine &engine);

} // namespace KeywordTables
