#include "commands/edittagroute.h"

#include "document/tagreader.h"

namespace {

struct Kind
{
    const char *name;   // the whole tag name, lower case
    const char *window;
    bool editFlag;
    bool disableLinkText;
    bool titleText;
};

// Tag kinds that have a dialog of their own. Each dialog joins by being
// registered under its window name; until then its kind opens frmEditTag.
const Kind kKinds[] = {
    {"meta", "frmMeta", false, false, false},
    {"script", "frmScript", false, false, false},
    {"a", "frmHyperlink", true, true, false},
    {"img", "frmImage", true, false, false},
    {"title", "frmTitle", false, false, true},
    {"html", "frmHTML", false, false, false},
    {"body", "frmBody", false, false, false},
};

const char kEditTag[] = "frmEditTag";

} // namespace

EditTagRoute RouteEditTag(const QString &selected, const std::function<bool(const QString &)> &windowBuilt)
{
    EditTagRoute r;
    const QString s = selected.toLower();
    if (!s.startsWith(QLatin1Char('<')))
        return r;
    if (s.startsWith(QLatin1String("<!")) || s.startsWith(QLatin1String("<comment"))) {
        r.action = EditTagRoute::Action::RefuseComment;
        return r;
    }
    if (s.startsWith(QLatin1String("</"))) {
        r.action = EditTagRoute::Action::RefuseEndTag;
        return r;
    }

    r.action = EditTagRoute::Action::Open;
    r.window = QString::fromLatin1(kEditTag);
    const QString name = TagKindName(s);
    for (const Kind &k : kKinds) {
        if (name != QLatin1String(k.name))
            continue;
        // A named anchor is a target, not a link: the general dialog keeps
        // its name, which the hyperlink dialog would not.
        if (name == QLatin1String("a")
            && (s.contains(QLatin1String(" name=")) || s.contains(QLatin1String(" name ="))))
            break;
        const QString window = QString::fromLatin1(k.window);
        if (windowBuilt && !windowBuilt(window))
            break;
        r.window = window;
        r.setEditFlag = k.editFlag;
        r.disableLinkText = k.disableLinkText;
        r.titleText = k.titleText;
        break;
    }
    return r;
}

TextRange TitleTextRange(const QString &text, qsizetype tagStart, qsizetype tagLength)
{
    TextRange r;
    r.start = tagStart + tagLength;
    const qsizetype end = text.indexOf(QLatin1String("</title>"), r.start, Qt::CaseInsensitive);
    r.length = end < 0 ? 0 : end - r.start;
    return r;
}
