// Reading and rebuilding the page-level start tags (body, html, script) and the title text the page dialogs edit.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// An attribute of an edited tag as the dialogs take it.
struct AttributePair
{
    QString name;   // as written, case kept
    QString value;
    bool bare = false;      // a name without a value, such as nowrap
    bool reported = true;   // false: found after the last double-quoted value
};

// The attributes of a selected start tag in tag order: first each one the
// HTML scanner reports (double-quoted values; an unquoted attribute before a
// quoted one comes glued to its name, as the scanner gives it), then the
// bare, unquoted and single-quoted ones after the last double-quoted value,
// read with the tag reader, since the scanner passes over those.
QList<AttributePair> PageTagAttributes(const QString &selected);

// Appends each pair with a name as a blank, the name and ="value"; a bare one
// as the name alone; a value holding a double quote goes in single quotes,
// or, when it holds an apostrophe too, in double quotes with each double
// quote written as &quot;.
void AppendAttributePairs(QString &tag, const QList<AttributePair> &pairs);

// ---- body --------------------------------------------------------------

struct BodyFields
{
    QString background;
    // bgcolor, text, link, vlink, alink (PageColorSchemes::Slot order).
    std::array<QString, 5> colours;
    // Which colours the tag gave: only those repaint their preview.
    std::array<bool, 5> given{};
    // Every other attribute, in the order met, duplicates included.
    QList<AttributePair> carried;
};

// A shown attribute that stands twice keeps its last value.
BodyFields ReadBodyTag(const QString &selected);
// "<body" + bgcolor, text, link, vlink, alink, background (those not empty),
// then the carried attributes, then ">".
QString BuildBodyTag(const BodyFields &fields);

// ---- html --------------------------------------------------------------

struct HtmlFields
{
    QString dir, lang, title, version, xmlns;
    QList<AttributePair> carried;
};

HtmlFields ReadHtmlTag(const QString &selected);
// "<html" + dir, lang, title, version, xmlns (those not empty), the carried
// attributes, ">". Values as typed.
QString BuildHtmlTag(const HtmlFields &fields);
// The Lang list: language codes in sorted order.
const QStringList &HtmlLanguageCodes();

// ---- script ------------------------------------------------------------

struct ScriptFields
{
    QString src, type, language;
    bool defer = false;
    QList<AttributePair> carried;
};

// Defer is ticked when an attribute is reported and the tag's text holds
// "defer" anywhere (any case), and by a bare defer attribute of its own.
ScriptFields ReadScriptTag(const QString &selected);
// "<script" + src, type, language (those not empty), " defer" when ticked,
// the carried attributes, ">".
QString BuildScriptTag(const ScriptFields &fields);

// ---- title and picked files ---------------------------------------------

// The title proposed for a document from its caption: the file name cut
// before its first "." and written with a capital first letter and the rest
// in lower case; "index" becomes "Home". A name with nothing before its first
// "." is taken whole.
QString AutoTitle(const QString &caption);

// What a dialog writes for a file picked from a document in folder base: the
// path relative to base with "/" separators, or the path unchanged when it
// cannot be made relative (another drive, no folder in common).
QString PickedFileAddress(const QString &file, const QString &base);
