// The language file language.lng: 88 texts that replace the main window's menu captions and the tips of its file and edit buttons.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class LanguageFile
{
public:
    static constexpr int FieldCount = 88;

    // A toolbar button by its toolbar's objectName and 1-based index
    // (separators count, as they hold an index of their own).
    struct Button
    {
        QString toolbar;
        int index = 0;
    };

    struct Field
    {
        QString item;          // objectName of the menu or menu item
        QList<Button> tips;    // buttons whose tip takes the same text
    };

    // The 88 fields in file order.
    static const QList<Field> &fields();

    // Splits text into fields the way files written for sequential input are
    // read back: fields end at a comma or a line end (CR, LF or CR LF); blanks
    // before a field are skipped and blanks after an unquoted one dropped; a
    // field in double quotes keeps its commas and loses the quotes, and what
    // follows the closing quote up to the next delimiter is ignored. Reading
    // stops after maxFields fields or at the end of the text, so a short text
    // gives fewer fields.
    static QStringList ReadFields(const QString &text, int maxFields = FieldCount);

    // Reads the file as Windows-1252 text. False (and no fields) when it is
    // missing or cannot be read.
    static bool ReadFile(const QString &path, QStringList &fields);
};
