#include "options/editoroptions.h"

#include "document/codehighlight.h"
#include "options/optionsettings.h"
#include "platform/settingsstore.h"

#include <QFont>

void ApplyEditorOptions(CodeHighlight *editor, const OptionSettings &chosen)
{
    if (!editor)
        return;
    const auto wrap = ReadDouble(GetSetting("Editor", "WordWrap", 0));
    editor->setMargin(!wrap || *wrap == 0 ? 250000 : 0);
    editor->setGiveCorrectCase(chosen.giveCorrectCase == 1);
    editor->setBackColor(chosen.colors[0]);
    editor->setDelimiterColor(chosen.colors[1]);
    editor->setKeywordColor(chosen.colors[2]);
    editor->setFunctionColor(chosen.colors[4]);
    editor->setOperatorColor(chosen.colors[3]);

    // Changing the language puts the caret at the end.
    const qsizetype caret = editor->SelStart();
    QFont font = editor->Font();
    font.setFamily(GetSetting("Editor", "FontName", "Courier New"));
    const auto size = ReadDouble(GetSetting("Editor", "FontSize", 10));
    font.setPointSizeF(size && *size > 0 ? *size : 10);
    editor->SetFont(font);

    const int language = EditorLanguageFor(chosen.syntax);
    if (language > 0) {
        // Passing through another language first makes the editor colour the
        // text anew even when the language does not change.
        editor->setLanguage(language == 2 ? 3 : 2);
        editor->setLanguage(language);
    } else if (language == 0) {
        editor->setLanguage(0);
    }
    editor->setSelStart(caret);
}
