#include "dialogs/elements/imagemarkup.h"

#include "dialogs/elements/hyperlinkmarkup.h"
#include "document/tagreader.h"

namespace {

QString quoted(const QString &value)
{
    return QuotedAttributeValue(value);
}

// The attribute as it stood in the tag.
QString writtenAttribute(const TagAttribute &a)
{
    switch (a.quote) {
    case AttributeQuote::None:
        return a.name;
    case AttributeQuote::Unquoted:
        return a.name + QLatin1Char('=') + a.value;
    case AttributeQuote::Double:
        return a.name + QStringLiteral("=\"") + a.value + QLatin1Char('"');
    case AttributeQuote::Single:
        return a.name + QStringLiteral("='") + a.value + QLatin1Char('\'');
    }
    return a.name;
}

std::optional<StartTag> leadingStartTag(const QString &text)
{
    if (!text.startsWith(QLatin1Char('<')))
        return std::nullopt;
    return ReadStartTag(text, 0);
}

} // namespace

QStringList ImageAlignments()
{
    return {QStringLiteral("(None)"), QStringLiteral("Left"),   QStringLiteral("Right"),
            QStringLiteral("Top"),    QStringLiteral("Middle"), QStringLiteral("Bottom")};
}

QString BuildImageTag(const ImageChoices &c)
{
    QString tag = QStringLiteral("<img src=") + quoted(c.src) + QStringLiteral(" alt=") + quoted(c.alt)
                  + QStringLiteral(" border=") + quoted(c.border);
    if (!c.height.isEmpty())
        tag += QStringLiteral(" height=") + quoted(c.height);
    if (!c.width.isEmpty())
        tag += QStringLiteral(" width=") + quoted(c.width);
    if (c.align != QLatin1String("(None)"))
        tag += QStringLiteral(" align=") + quoted(c.align);
    return tag + QLatin1Char('>');
}

QString ImageMarkup(const ImageChoices &c)
{
    const QString tag = BuildImageTag(c);
    if (c.editMode || c.link.isEmpty())
        return tag;
    return HyperlinkStartTag(c.link) + tag + QStringLiteral("</a>");
}

QString AutoAltText(const QString &src, const QString &width, const QString &height)
{
    return QStringLiteral("Image: ") + src + QStringLiteral(" (") + width + QLatin1Char('x') + height
           + QLatin1Char(')');
}

QString AlignmentItem(const QString &value)
{
    if (value.isEmpty())
        return QString();
    const QString item = value.left(1).toUpper() + value.mid(1).toLower();
    return ImageAlignments().contains(item) ? item : QString();
}

QList<ImageAttribute> ImageTagAttributes(const QString &selectedTag)
{
    QList<ImageAttribute> out;
    if (const std::optional<StartTag> tag = leadingStartTag(selectedTag)) {
        for (const TagAttribute &a : tag->attributes)
            out.append({a.name, a.value});
    }
    return out;
}

bool IsImageDialogAttribute(const QString &name)
{
    static const char *const kNames[] = {"src", "alt", "border", "height", "width", "align"};
    for (const char *n : kNames) {
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString KeepOtherAttributes(const QString &newTag, const QString &oldTag)
{
    const std::optional<StartTag> old = leadingStartTag(oldTag);
    if (!old || !newTag.endsWith(QLatin1Char('>')))
        return newTag;
    QList<TagAttribute> others;
    for (const TagAttribute &a : old->attributes) {
        if (!IsImageDialogAttribute(a.name))
            others << a;
    }
    QString kept;
    for (qsizetype k = 0; k < others.size(); ++k) {
        TagAttribute a = others.at(k);
        // With the dialog's own attributes taken out from between, a bare name
        // can come to stand before a stray "=" read as a name of its own, or,
        // last, with a "/" at its end before the closing ">". Either would join
        // it to what follows, and a quote after that "=" would leave the tag
        // without an end. An empty value means the same as a bare name and
        // keeps them apart.
        const bool joins = k + 1 < others.size() ? others.at(k + 1).name.startsWith(QLatin1Char('='))
                                                 : a.name.endsWith(QLatin1Char('/'));
        if (a.quote == AttributeQuote::None && joins)
            a.quote = AttributeQuote::Double;
        kept += QLatin1Char(' ') + writtenAttribute(a);
    }
    return newTag.left(newTag.size() - 1) + kept + QLatin1Char('>');
}
