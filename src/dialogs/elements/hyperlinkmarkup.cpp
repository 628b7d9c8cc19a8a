/*
 * Plain functions that take text in and give text or small structs back. Start tags are written by
 * HyperlinkStartTag, which is also the fallback when a selection cannot be relinked, and are read
 * back through the signals of KestoHTMLParser. Mail entries are told apart by one prefix test, and
 * the recent lists keep their order because entries go in through insertSorted.
 */
#include "dialogs/elements/hyperlinkmarkup.h"

#include "document/tagreader.h"
#include "document/textutils.h"
#include "tagedit/internetshortcut.h"
#include "tagedit/kestohtmlparser.h"
#include "widgets/popuplist.h"
#include "widgets/sequentialfields.h"

namespace {

const QLatin1String kMailPrefix("mailto");

bool isMailEntry(const QString &entry)
{
    return entry.startsWith(kMailPrefix, Qt::CaseInsensitive);
}

void insertSorted(QStringList &list, const QString &text)
{
    list.insert(PopupList::insertIndex(list, text), text);
}

} // namespace

QString HyperlinkStartTag(const QString &address)
{
    return QStringLiteral("<a href=") + QuotedAttributeValue(address) + QLatin1Char('>');
}

QString HyperlinkMarkup(const QString &address, const QString &linkText)
{
    return HyperlinkStartTag(address) + linkText + QStringLiteral("</a>");
}

QString RelinkedStartTag(const QString &selectedTag, const QString &address)
{
    const std::optional<StartTag> tag = ReadStartTag(selectedTag);
    // A tag shorter than the selection means more text follows it, as when a whole link with its
    // closing tag is selected; that too gets a new start tag.
    if (!tag || tag->length != selectedTag.size())
        return HyperlinkStartTag(address);
    // The first href found lends its spelling, so HREF stays HREF; with none, the lower-case name
    // goes to SetTagAttribute.
    QString name = QStringLiteral("href");
    for (const TagAttribute &a : tag->attributes) {
        if (a.name.compare(name, Qt::CaseInsensitive) == 0) {
            name = a.name;
            break;
        }
    }
    return SetTagAttribute(address, name, selectedTag);
}

LinkPrefill ScanLinkTag(const QString &selectedTag)
{
    LinkPrefill fill;
    KestoHTMLParser parser;
    // Connected before ParseHTML, since fill is written while the parser runs; if href is reported
    // twice, the last value wins.
    QObject::connect(&parser, &KestoHTMLParser::HTMLProperty, &parser,
                     [&fill](const QString &property, const QString &value) {
                         if (property.trimmed().compare(QLatin1String("href"), Qt::CaseInsensitive) != 0)
                             return;
                         fill.found = true;
                         fill.address = value;
                         fill.isMail = isMailEntry(value);
                         // The prefix has six letters and 7 drops the colon as well, so mailto:joe
                         // gives joe.
                         fill.mail = fill.isMail ? value.mid(7) : QString();
                     });
    parser.ParseHTML(selectedTag);
    return fill;
}

QStringList FindAnchors(const QString &text)
{
    QStringList anchors;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype name = text.indexOf(QLatin1String("name"), pos, Qt::CaseInsensitive);
        if (name < 0)
            break;
        pos = name + 3;
        const qsizetype open = text.indexOf(QLatin1Char('"'), pos);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0)
            break;
        // A value inside a tag other than a link is no anchor; one whose tag
        // starts further back cannot be told and is offered.
        bool listed = true;
        // Walks back from the opening quote to the nearest "<". The link test comes first because
        // a link's tag also begins with "<": the name value of an a tag is listed, that of an
        // input tag is not.
        for (qsizetype back = 1; back <= 20 && open - back >= 0; ++back) {
            const qsizetype at = open - back;
            if (QStringView(text).mid(at, 3).compare(QLatin1String("<a "), Qt::CaseInsensitive) == 0)
                break;
            if (text.at(at) == QLatin1Char('<')) {
                listed = false;
                break;
            }
        }
        if (listed)
            anchors << text.mid(open + 1, close - open - 1);
        // pos stood on the last letter of "name"; one step on resumes the search just after that
        // word.
        pos += 1;
    }
    return anchors;
}

HyperlinkRecent SplitRecentAddresses(const QStringList &entries)
{
    HyperlinkRecent recent;
    for (const QString &entry : entries) {
        if (isMailEntry(entry))
            insertSorted(recent.mails, entry.mid(7));
        else
            insertSorted(recent.addresses, entry);
    }
    return recent;
}

QStringList RecentAddressesToWrite(const QStringList &addresses, const QStringList &mails,
                                   const QString &address)
{
    // Sorted first, because insertSorted looks for a place in an ordered list.
    QStringList list = PopupList::sorted(addresses);
    for (const QString &mail : mails) {
        if (!mail.trimmed().isEmpty())
            insertSorted(list, QStringLiteral("mailto:") + mail);
    }
    insertSorted(list, address);
    return list;
}

QString ShortcutFileAddress(const QString &text)
{
    // An empty address in the section counts as none and falls through to the older reading.
    if (const std::optional<QString> address = InternetShortcutSectionAddress(text); address && !address->isEmpty())
        return *address;
    // Shortcut files without that section kept the address on their second line.
    const QStringList fields = SequentialFields(text);
    if (fields.size() < 2)
        return QString();
    const QString &entry = fields.at(1);
    // Only the first equals sign cuts, so A=b=c gives b=c.
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    return eq < 0 ? entry : entry.mid(eq + 1);
}

bool ApplyWwwShortcut(AddressEdit &edit)
{
    if (!edit.text.startsWith(QLatin1String("www.")))
        return false;
    edit.text.prepend(QLatin1String("http://"));
    edit.caret += 7;
    return true;
}

AddressEdit CtrlEnterShortcut(const AddressEdit &edit)
{
    // Only the 11 characters put in front shift the caret; the ending lies behind it.
    return {QStringLiteral("http://www.") + edit.text + QStringLiteral(".com"), edit.caret + 11};
}
