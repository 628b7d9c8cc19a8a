// Which dialog edits the tag that Edit > Edit Tag selected: one table of tag kinds and window names.
#pragma once

#include <QString>
#include <functional>

struct EditTagRoute
{
    enum class Action {
        Nothing,        // the selection is no tag: no message, no change
        RefuseComment,  // "<!..." or "<comment...": "Cannot edit comment tag"
        RefuseEndTag,   // "</...": "Cannot edit end tag"
        Open,           // open window, modally
    };
    Action action = Action::Nothing;
    QString window;
    // The hyperlink and image dialogs read the selected tag themselves when
    // their property EditT is true, and write a start tag over it on OK.
    bool setEditFlag = false;
    // The hyperlink dialog's link-text box Text1 is switched off: OK writes
    // the start tag alone.
    bool disableLinkText = false;
    // The title dialog is handed the title's text: the selection moves to the
    // text between the title tag and "</title>", and its box Text1 gets it.
    bool titleText = false;
};

// The route for the selected text. A kind whose window is not built yet
// (windowBuilt false) goes to the general Edit Tag dialog frmEditTag. Kinds
// compare the whole tag name, so abbr, acronym, address, applet and area are
// edited as tags of their own rather than rewritten as links; "<!" and
// "<comment" refuse by their beginning.
EditTagRoute RouteEditTag(const QString &selected, const std::function<bool(const QString &)> &windowBuilt);

// The title's text after a title tag at tagStart, tagLength characters long:
// from just after the tag to the "<" of the first "</title>" (any case). With
// no "</title>" the range is empty, right after the tag.
struct TextRange
{
    qsizetype start = 0;
    qsizetype length = 0;
};
TextRange TitleTextRange(const QString &text, qsizetype tagStart, qsizetype tagLength);
