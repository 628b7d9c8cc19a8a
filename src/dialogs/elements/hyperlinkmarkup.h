// The hyperlink dialog's plain work: the link markup, the anchors of a page, the address of a selected link, the recent-address lists and the address box shortcuts.
#pragma once

#include <QString>
#include <QStringList>

// "<a href="address">": the address goes in as it stands.
QString HyperlinkStartTag(const QString &address);
// The whole link: start tag, link text, "</a>".
QString HyperlinkMarkup(const QString &address, const QString &linkText);

// The selected start tag with its href value set to address, the attribute's
// name kept as written; the tag name and every other attribute stay. A
// selection that is no start tag gives a new "<a href=...>".
QString RelinkedStartTag(const QString &selectedTag, const QString &address);

// What a selected link start tag fills the dialog with: the href value as
// written (double-quoted values only, the way the scanner reports them; the
// name without regard to case) and, for a mail link ("mailto" in any case),
// the mail address after "mailto:".
struct LinkPrefill
{
    QString address;
    QString mail;
    bool found = false;
    bool isMail = false;
};
LinkPrefill ScanLinkTag(const QString &selectedTag);

// The values the "Inside Document" list offers, in document order: every
// double-quoted value of an attribute whose name ends in "name" (any case),
// unless the "<" of its tag stands within the 20 characters before the
// opening quote and does not begin "<a ". The whole text is scanned.
QStringList FindAnchors(const QString &text);

// Files.dat's entries split for the dialog: mail entries ("mailto" in any
// case at the start) without their first seven characters, every other
// entry as an address. Both lists come sorted without regard to case.
struct HyperlinkRecent
{
    QStringList addresses;
    QStringList mails;
};
HyperlinkRecent SplitRecentAddresses(const QStringList &entries);

// The list to write back on OK: the addresses, then "mailto:" and each mail
// address that is not blank, then the link's address, each at its sorted place.
QStringList RecentAddressesToWrite(const QStringList &addresses, const QStringList &mails,
                                   const QString &address);

// The address a picked Internet shortcut file gives: the URL= value of its
// [InternetShortcut] section; a file without one is read the older way, its
// second comma-or-line field after the first "=" (whole when it holds none).
// Empty when the text holds no address.
QString ShortcutFileAddress(const QString &text);

// A text and caret of the address box after a shortcut.
struct AddressEdit
{
    QString text;
    int caret = 0;
};
// Typing that makes the box begin with "www." (lower case): "http://" goes
// before it and the caret moves on with the text. False when the text does
// not begin with "www.".
bool ApplyWwwShortcut(AddressEdit &edit);
// Ctrl+Enter: "http://www." before the text and ".com" after it; the caret
// moves on by 11.
AddressEdit CtrlEnterShortcut(const AddressEdit &edit);
