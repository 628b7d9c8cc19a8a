/*
 * Maps attribute names to the values offered for them. A row covers one or more names and says by
 * its kind whether its values are written in the table, are the ten digits, or come from a font
 * source at lookup time. items() walks the rows and answers from the first one that holds the
 * name.
 */
#include "completion/attributevaluetable.h"

#include "platform/fontfamilies.h"

const QStringList &AttributeValueTable::languageCodes()
{
    // Also becomes the item list of the "lang" row, so a code added here is offered there without
    // a second edit.
    static const QStringList codes = {
        "af", "ar", "ar-ae", "ar-bh", "ar-dz", "ar-eg", "ar-iq", "ar-jo", "ar-kw", "ar-lb",
        "ar-ly", "ar-ma", "ar-om", "ar-qa", "ar-sa", "ar-sy", "ar-tn", "ar-ye", "be", "bg",
        "ca", "cs", "da", "de", "de-at", "de-ch", "de-li", "de-lu", "el", "en",
        "en-au", "en-bz", "en-ca", "en-gb", "en-ie", "en-jm", "en-nz", "en-tt", "en-us", "en-za",
        "es", "es-ar", "es-bo", "es-cl", "es-co", "es-cr", "es-do", "es-ec", "es-gt", "es-hn",
        "es-mx", "es-ni", "es-pa", "es-pe", "es-pr", "es-py", "es-sv", "et", "eu", "fa",
        "fi", "fo", "fr", "fr-ca", "fr-ch", "fr-lu", "gd", "he", "hi", "hr",
        "hu", "in", "is", "it", "it-ch", "ja", "ji", "ko", "lt", "lv",
        "mk", "ms", "mt", "nl", "nl-be", "no", "pl", "pt", "pt-br", "rm",
        "ro", "ro-mo", "ru", "ru-mo", "sb", "sk", "sl", "sq", "sr", "sv",
        "sv-fi", "sx", "th", "tn", "tr", "ts", "uk", "ur", "vi", "xh",
        "zh", "zh-cn", "zh-hk", "zh-sg", "zh-tw", "zu",
    };
    return codes;
}

const QList<AttributeValueTable::Row> &AttributeValueTable::rows()
{
    // Keys are lower case and carry no "=", unlike the items of the attribute table: "align" is
    // found, "align=" is not. A key should appear in one row only, because a later row with the
    // same key would never be reached. Digit and font rows leave their items empty, since items()
    // does not read them for those kinds.
    static const QList<Row> table = {
        {{"bgcolor", "text", "vlink", "alink", "color"}, Kind::Literal, {"(color)"}},
        {{"background", "href", "xmlns"}, Kind::Literal, {"(file)"}},
        {{"runat"}, Kind::Literal, {"server"}},
        {{"src", "codebase"}, Kind::Literal, {"(file)"}},
        {{"border"}, Kind::Digits, {}},
        {{"tabindex"}, Kind::Digits, {}},
        {{"align"}, Kind::Literal, {"top", "middle", "center", "bottom", "left", "right", "justify"}},
        {{"target"}, Kind::Literal, {"_blank", "_parent", "_top", "_self"}},
        {{"shape"}, Kind::Literal, {"circ", "circle", "rect", "rectangle", "poly", "polygon", "default"}},
        {{"dataformatas"}, Kind::Literal, {"html", "text"}},
        {{"topmargin"}, Kind::Digits, {}},
        {{"bgproperties"}, Kind::Literal, {"fixed"}},
        {{"bottommargin"}, Kind::Digits, {}},
        {{"leftmargin"}, Kind::Digits, {}},
        {{"marginheight"}, Kind::Digits, {}},
        {{"marginwidth"}, Kind::Digits, {}},
        {{"rightmargin"}, Kind::Digits, {}},
        {{"size"}, Kind::Literal, {"0", "1", "2", "3", "4", "5", "6", "7"}},
        {{"dir"}, Kind::Literal, {"rtl", "ltr"}},
        {{"face"}, Kind::Fonts, {}},
        {{"language"}, Kind::Literal,
         {"JavaScript", "JavaScript1.1", "JavaScript1.2", "JavaScript1.2", "JavaScript1.3", "JavaScript1.3",
          "JavaScript1.4", "JavaScript1.5", "JScript", "VBScript", "VBS", "VB", "PHP", "TCL", "XML"}},
        {{"url"}, Kind::Literal, {"(file)"}},
        {{"method"}, Kind::Literal, {"get", "post"}},
        {{"lang"}, Kind::Literal, languageCodes()},
    };
    return table;
}

QStringList AttributeValueTable::keys()
{
    // Flattens the rows, so one with several names, such as "src" and "codebase", adds each of
    // them.
    QStringList out;
    for (const Row &r : rows())
        out << r.keys;
    return out;
}

QStringList AttributeValueTable::installedFonts()
{
    return FontFamilies::installed();
}

// The font source is a parameter so that a caller can supply its own list in place of the
// installed families; it is called only when the name belongs to a font row.
QStringList AttributeValueTable::items(const QString &name, const FontSource &fonts)
{
    for (const Row &r : rows()) {
        if (!r.keys.contains(name, Qt::CaseSensitive))
            continue;
        // Each kind returns from its case. A new kind without a case would fall through to the
        // remaining rows and end in the empty list.
        switch (r.kind) {
        case Kind::Literal:
            return r.items;
        case Kind::Digits: {
            QStringList out;
            for (int i = 0; i <= 9; ++i)
                out << QString::number(i);
            return out;
        }
        case Kind::Fonts: {
            QStringList out;
            // Calling an empty std::function throws, so a missing source gives an empty list
            // instead. The fonts are asked for on every lookup and not kept.
            if (fonts)
                for (const QString &f : fonts())
                    out << f.toLower();
            return out;
        }
        }
    }
    return {};
}
