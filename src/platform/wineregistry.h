// The class registry of a Wine prefix, read only: the Software\Classes keys of its system.reg and user.reg text files.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

// On this system the only registry of installed controls is the one a Wine
// prefix keeps in its text files ("WINE REGISTRY Version 2"). Sections name a
// key ("[Software\\Classes\\CLSID\\{...}] 1797083812"), the lines below it its
// values: @ for the default value, "name" for others; text in double quotes
// with Wine's backslash escapes, dword: numbers, and other types (str(2):,
// hex:...) kept only as being of another type. Key and value names compare
// without regard to case. A key exists when a section names it or a key
// below it.
class WineRegistry
{
public:
    enum class ValueType { Text, Number, Other };
    struct Value
    {
        ValueType type = ValueType::Other;
        QString text;        // Text values
        quint32 number = 0;  // Number values
    };

    // Reads the keys of a registry file's text that lie below root (a key
    // path such as "Software\\Classes", written with single backslashes);
    // they are stored relative to root. Keys read later replace the values
    // of the same name read earlier, so user.reg merged after system.reg
    // stands over it.
    void merge(const QString &fileText, const QString &root);

    // The classes of the prefix named by $WINEPREFIX, else ~/.wine: system.reg
    // with user.reg over it. No prefix, or unreadable files: no keys.
    static WineRegistry classesRoot();
    // The prefix folder that classesRoot() reads.
    static QString prefixFolder();

    bool hasKey(const QString &path) const;
    // A value of a key; an empty name reads the default value.
    std::optional<Value> value(const QString &path, const QString &name) const;
    // The direct subkeys of a key, in the order the files first named them.
    QStringList subkeys(const QString &path) const;
    bool isEmpty() const { return m_keys.isEmpty(); }

    // Undoes Wine's escapes in a quoted text (without its quotes).
    static QString unescape(const QString &text);

private:
    struct Key
    {
        QStringList children;          // names as first written
        QHash<QString, Value> values;  // by lower-case name ("" the default)
    };
    Key &ensureKey(const QString &path);
    static QString keyOf(const QString &path);

    QHash<QString, Key> m_keys; // by lower-case path, "" the root
};
