#include "commands/insertbookmark.h"

#include "commands/bookmarks.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/prompts.h"
#include "shell/mainwindow.h"

#include <optional>

namespace {

// The name to write, or nothing when the person cancels or gives an empty one.
std::optional<QString> askName()
{
    for (;;) {
        // Every question starts again from the default answer.
        const std::optional<QString> answer = Prompts::instance().input(
            QStringLiteral("Enter a unique bookmark name (For example: 'table start')."), QString(),
            QStringLiteral("Bookmark"));
        if (!answer || answer->isEmpty())
            return std::nullopt;
        // An apostrophe would end the name early: the marker's name runs to
        // the first apostrophe.
        if (answer->contains(QLatin1Char('\''))) {
            MsgBox(QStringLiteral("You can not use the character  '  in the bookmark name"));
            continue;
        }
        if (answer->size() > Bookmarks::MaxNameLength) {
            MsgBox(QStringLiteral("The name can not be longer than 50 characters"));
            continue;
        }
        return answer;
    }
}

} // namespace

void InsertBookmark(MainWindow *main)
{
    const std::optional<QString> name = askName();
    if (!name || !main)
        return;
    frmDocument *doc = main->ActiveForm();
    if (!doc)
        return;
    // Written through the editor, so the document counts as changed like
    // after any other edit, in every view.
    doc->rtfText->setSelText(BookmarkComment(*name));
    doc->rtfText->AddUndo();
    doc->rtfText->SetFocus();
}
