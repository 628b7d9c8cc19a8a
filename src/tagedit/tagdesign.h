// What the Tag Designer builds: the finished tag, the attribute texts it collects and the value panel each attribute gets.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The option panels of the designer's second page, in the order they lie on
// top of each other.
enum class ValuePanel { Cover, Default, Color, Drop, NoOption, Hyper };

struct ValueOptions
{
    ValuePanel panel = ValuePanel::Default;
    // Whether the panel's list is emptied and refilled with items.
    bool fillsList = false;
    QStringList items;
};

// The panel for an attribute (compared exactly, letter case counts) and, for
// the list panel, the items it offers: the screen fonts for "face", the
// script languages, alignments and link targets for the others.
ValueOptions TagDesignerValueOptions(const QString &attribute);

// Whether a tag gets no end tag (its name in any letter case).
bool IsEmptyElement(const QString &tagName);

// One attribute as the designer adds it to the attribute text: the name, "=",
// the value in double quotes as typed (a double quote in it written as
// "&quot;", so the tag stays whole), and a blank; a name without a value is
// followed by the blank alone.
QString AttributeWithValue(const QString &name, const QString &value);
QString AttributeWithoutValue(const QString &name);

// The finished tag: "<", the name, a blank and the attribute text less one
// trailing blank, ">", then the end tag unless the tag is an empty element.
// No attribute text gives "<NAME>"; an empty name is kept ("<></>").
QString BuildDesignedTag(const QString &tagName, const QString &attributes);

// Whether a character typed into the colour box is kept: hexadecimal digits
// in either case, "#" and Backspace.
bool ColourBoxAccepts(QChar c);

// The 111 tags the designer offers, upper case.
QStringList TagDesignerTags();
