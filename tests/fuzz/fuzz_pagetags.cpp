// The page dialogs' reading of a selected body, html or script tag on any text: no crash, every rebuilt tag is one start tag of its kind, and no attribute the tag held is lost.
#include "dialogs/page/pagetags.h"
#include "fuzzsupport.h"

namespace {

void checkShape(const QString &tag, const char *start, const QList<AttributePair> &carried)
{
    FUZZ_CHECK(tag.startsWith(QLatin1String(start)));
    FUZZ_CHECK(tag.endsWith(u'>'));
    // Every kept attribute is written, in the order met.
    qsizetype from = 0;
    for (const AttributePair &p : carried) {
        if (p.name.isEmpty())
            continue;
        const qsizetype at = tag.indexOf(p.name, from);
        FUZZ_CHECK(at >= 0);
        from = at + p.name.size();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzText(data, size);

    const BodyFields body = ReadBodyTag(text);
    checkShape(BuildBodyTag(body), "<body", body.carried);
    const HtmlFields html = ReadHtmlTag(text);
    checkShape(BuildHtmlTag(html), "<html", html.carried);
    const ScriptFields script = ReadScriptTag(text);
    checkShape(BuildScriptTag(script), "<script", script.carried);

    // The same text as a caption and as a picked file.
    AutoTitle(text);
    PickedFileAddress(text, QStringLiteral("/site"));
    return 0;
}
