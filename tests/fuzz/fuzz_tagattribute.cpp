// The tag-attribute and path helpers on any text: no crash, and a set attribute reads back.
#include "document/textutils.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Parts split at the first two NUL bytes: name, value, tag.
    const QString all = FuzzText(data, size);
    const QStringList parts = all.split(QChar(0));
    const QString name = parts.value(0);
    const QString value = parts.value(1);
    const QString tag = parts.size() > 2 ? parts.mid(2).join(QChar(0)) : all;
    GetTagAttribute(name, tag);
    const QString set = SetTagAttribute(value, name, tag);
    GetTagAttribute(name, set);
    RelativePath(tag, name);
    RelativePath(name, value);
    HtmlToColor(tag);
    RgbListToHex(tag, QStringLiteral(","));
    StripTagsText(tag);
    // A plain name and value always read back as set.
    static const QString plain = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    bool simple = !name.isEmpty() && !tag.contains(u'"') && !tag.contains(u'\'');
    for (QChar c : name)
        simple = simple && plain.contains(c);
    for (QChar c : value)
        simple = simple && plain.contains(c);
    if (simple && tag.startsWith(u'<') && tag.endsWith(u'>') && tag.count(u'<') == 1 && tag.count(u'>') == 1
        && !tag.contains(u'=') && !tag.contains(u'\\'))
        FUZZ_CHECK(GetTagAttribute(name, set) == value);
    return 0;
}
