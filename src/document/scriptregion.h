// Where a script of a word language stands in a page: the editor corrects a keyword's case only there.
#pragma once

#include <QStringView>

namespace ScriptRegion {

// Whether position pos of text lies in a script of the editor language
// (1 Visual Basic, 2 Java): inside a script element that names the language
// (Java: or names none), inside a server block "<% ... %>" for Visual Basic,
// or anywhere in a text that holds no markup at all (a script file).
bool InScriptOf(int language, QStringView text, qsizetype pos);

} // namespace ScriptRegion
