/*
 * Turns registry entries into control records and the user's choices into an object or insert
 * start tag. ReadControl gathers a class through three GetKeyValue calls and lets IsListed decide
 * whether it counts. SpinText and SpinValue are each other's inverse for whole numbers in range.
 * No state is kept here: the registry and the results pass through the parameters.
 */
#include "dialogs/page/activexcontrols.h"

#include "document/tagreader.h"
#include "platform/wineregistry.h"

#include <cmath>

namespace ActiveXControls {

bool GetKeyValue(const WineRegistry &registry, quint32 keyRoot, const QString &keyName,
                 const QString &valueName, QString &keyVal)
{
    // A root other than HKEY_CLASSES_ROOT is treated like a missing key.
    const std::optional<WineRegistry::Value> value =
        keyRoot == HKEY_CLASSES_ROOT && registry.hasKey(keyName) ? registry.value(keyName, valueName)
                                                                 : std::nullopt;
    if (!value) {
        keyVal.clear();
        return false;
    }
    switch (value->type) {
    case WineRegistry::ValueType::Text:
        keyVal = value->text;
        break;
    case WineRegistry::ValueType::Number:
        // Only the digits go through toUpper, so the prefix stays lower case: 255 gives
        // &h000000FF.
        keyVal = QStringLiteral("&h") + QStringLiteral("%1").arg(value->number, 8, 16, QLatin1Char('0')).toUpper();
        break;
    case WineRegistry::ValueType::Other:
        break;
    }
    return true;
}

bool EnumerateSections(const WineRegistry &registry, quint32 classKey, const QString &sectionKey,
                       QStringList &sections, int &count)
{
    sections = classKey == HKEY_CLASSES_ROOT ? registry.subkeys(sectionKey) : QStringList();
    count = int(sections.size());
    return true;
}

bool IsListed(const QString &name, const QString &serverPath)
{
    return !name.isEmpty() && serverPath.toUpper().endsWith(QLatin1String("OCX"));
}

std::optional<Control> ReadControl(const WineRegistry &registry, const QString &classKey)
{
    // The three results need no check, because a failed read leaves its string empty. An empty
    // name or path then fails IsListed, while a missing ProgID still gives a control, with progId
    // empty.
    QString name, path, progId;
    const QString key = QStringLiteral("CLSID\\") + classKey + QLatin1Char('\\');
    GetKeyValue(registry, HKEY_CLASSES_ROOT, key, QString(), name);
    GetKeyValue(registry, HKEY_CLASSES_ROOT, key + QStringLiteral("InprocServer32\\"), QString(), path);
    GetKeyValue(registry, HKEY_CLASSES_ROOT, key + QStringLiteral("ProgID\\"), QString(), progId);
    if (!IsListed(name, path))
        return std::nullopt;
    // The key is the class id in braces.
    return Control{name, classKey.mid(1, classKey.size() - 2), progId};
}

int FindRow(const QStringList &names, const QString &name)
{
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString BuildTag(const TagChoices &c)
{
    QString tag = c.insertTab ? QStringLiteral("<insert id=") : QStringLiteral("<object id=");
    tag += QuotedAttributeValue(c.name);
    // The prefix is joined to the identifier before quoting, so both stand inside one pair of
    // quotes.
    tag += QStringLiteral(" classid=")
           + QuotedAttributeValue((c.progId ? QStringLiteral("PROGID:") : QStringLiteral("CLSID:")) + c.identifier);
    tag += QStringLiteral(" height=") + QuotedAttributeValue(c.height);
    tag += QStringLiteral(" width=") + QuotedAttributeValue(c.width);
    return tag + QLatin1Char('>');
}

QString SpinText(int scrollValue)
{
    return QString::number(SpinMax - scrollValue);
}

std::optional<int> SpinValue(const QString &text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    // nearbyint rounds in the default mode: to nearest, halves to even.
    const double value = SpinMax - std::nearbyint(number);
    // The range is checked while the value is still a double, so a huge number can't overflow the
    // int. The text 32766.5 rounds to 32766 and gives 1.
    if (value < 0 || value > SpinMax)
        return std::nullopt;
    return int(value);
}

} // namespace ActiveXControls
