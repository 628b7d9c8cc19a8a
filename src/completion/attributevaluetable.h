// The values the value popup offers for an attribute, keyed by the attribute's lower-case name.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class AttributeValueTable
{
public:
    enum class Kind { Literal, Digits, Fonts };
    struct Row
    {
        QStringList keys;
        Kind kind;
        QStringList items;  // the literal items; empty for the digit run and the font list
    };

    // The rows, in the order keys are compared.
    static const QList<Row> &rows();
    // Every key, in table order.
    static QStringList keys();
    // The language codes offered for "lang".
    static const QStringList &languageCodes();

    // Installed font families, as the "face" row lists them.
    using FontSource = std::function<QStringList()>;
    static QStringList installedFonts();

    // The items for name, compared exactly with the keys, in the order they
    // are added: literals unchanged, the digit run "0" to "9", the fonts in
    // lower case. Empty when no key matches.
    static QStringList items(const QString &name, const FontSource &fonts = &AttributeValueTable::installedFonts);
};
