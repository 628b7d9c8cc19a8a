/*
 * Decides whether a position lies in script by searching backwards from it for the nearest opening
 * mark and checking that nothing closed it in between. Text without any markup counts as script
 * throughout, and only languages 1 and 2 can match.
 */
#include "document/scriptregion.h"

namespace ScriptRegion {

namespace {

// A "<" that starts a tag, a declaration or a server block.
bool holdsMarkup(QStringView text)
{
    // A comparison such as "a < b" is no markup, because a space follows the sign; "a<b" counts as
    // the start of a tag.
    for (qsizetype i = text.indexOf(u'<'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'<', i + 1)) {
        const QChar c = text[i + 1];
        if (c.isLetter() || c == u'/' || c == u'!' || c == u'%' || c == u'?')
            return true;
    }
    return false;
}

} // namespace

bool InScriptOf(int language, QStringView text, qsizetype pos)
{
    if (language != 1 && language != 2)
        return false;
    pos = qBound<qsizetype>(0, pos, text.size());
    if (!holdsMarkup(text))
        return true;
    const QStringView before = text.left(pos);
    if (language == 1) {
        const qsizetype open = before.lastIndexOf(u"<%");
        if (open >= 0 && before.indexOf(u"%>", open) < 0)
            return true;
    }
    const qsizetype open = before.lastIndexOf(u"<script", -1, Qt::CaseInsensitive);
    if (open < 0 || before.indexOf(u"</script", open, Qt::CaseInsensitive) >= 0)
        return false;
    const qsizetype close = before.indexOf(u'>', open);
    if (close < 0)
        return false;  // still in the start tag
    const QStringView tag = before.mid(open, close - open);
    const bool vb = tag.contains(u"vbs", Qt::CaseInsensitive);
    if (language == 1)
        return vb;
    const bool named = tag.contains(u"language", Qt::CaseInsensitive) || tag.contains(u"type", Qt::CaseInsensitive);
    // A start tag with neither word passes. One that names something else, such as
    // type="text/json", has none of the four words and does not count.
    return !vb && (!named || tag.contains(u"javascript", Qt::CaseInsensitive)
                   || tag.contains(u"jscript", Qt::CaseInsensitive)
                   || tag.contains(u"ecmascript", Qt::CaseInsensitive)
                   || tag.contains(u"module", Qt::CaseInsensitive));
}

} // namespace ScriptRegion
