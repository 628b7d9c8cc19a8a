// The registered ActiveX controls as the Insert ActiveX dialog reads them: registry reads, the listing rule, the row lookup and the tag it inserts.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class WineRegistry;

namespace ActiveXControls {

// The one registry root the dialog reads.
constexpr quint32 HKEY_CLASSES_ROOT = 0x80000000u;

// Reads a value of a key (an empty valueName reads the default value) into
// keyVal: text as it stands, a number as "&h" and eight upper-case hex
// digits; a value of another type leaves keyVal as it was. False, with
// keyVal emptied, when the key or the value is not there.
bool GetKeyValue(const WineRegistry &registry, quint32 keyRoot, const QString &keyName,
                 const QString &valueName, QString &keyVal);

// The names of the direct subkeys of a key, in registry order (none when the
// key is not there). Always true.
bool EnumerateSections(const WineRegistry &registry, quint32 classKey, const QString &sectionKey,
                       QStringList &sections, int &count);

// A class is listed when its in-process server path ends in "OCX" (any case)
// and it has a name.
bool IsListed(const QString &name, const QString &serverPath);

// One class the scan met: its name, class id (braces dropped) and ProgID.
struct Control
{
    QString name;
    QString classId;
    QString progId;
};

// Reads one subkey of CLSID; the control when it is listed.
std::optional<Control> ReadControl(const WineRegistry &registry, const QString &classKey);

// The row of the first entry of names equal to name without regard to case,
// or -1. Rows are kept newest first, so of two controls with one name the one
// the scan met later is found.
int FindRow(const QStringList &names, const QString &name);

struct TagChoices
{
    bool insertTab = false;   // the "&Insert" tab: an insert start tag, else object
    bool progId = false;      // "Prog ID": the ProgID, else the class id
    QString name, identifier, height, width;
};

// The start tag, values written as they stand.
QString BuildTag(const TagChoices &c);

// The spin boxes: the box shows max − value of its scroll bar.
constexpr int SpinMax = 32767;
QString SpinText(int scrollValue);
// The scroll bar value for a typed text: max minus the number, rounded to
// the nearest whole number with halves to even; none when the text is no
// number or the value falls outside 0..max.
std::optional<int> SpinValue(const QString &text);

} // namespace ActiveXControls
