// Form builder model: the form tag's attributes, the ordered field list, the per-kind counters and the form text.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The eight kinds of field, in the order of their tool-strip buttons (2 to 9).
enum class FormFieldKind { Hidden, Textbox, Password, TextArea, ListBox, Radio, Check, Buttons };

// What one field panel holds. Every kind uses only some of the boxes:
//   hidden field    name, value
//   text, password  name, value, width (size), maxLength
//   text area       name, cutOff (wrap), height (rows), width (cols)
//   list box        name, height (size), disabled, multiple
//   radio button    value, name (the group), disabled, selected
//   check box       value, name, disabled, selected
//   button          value, name, action (the type), disabled
struct FormFieldPanel
{
    QString name;
    QString value;
    QString width;
    QString maxLength;
    QString cutOff;
    QString height;
    QString action = QStringLiteral("Button");
    bool multiple = false;
    bool disabled = false;
    bool selected = false;
};

// The form tag's own boxes: Method, MIME Post Method and Actions.
struct FormAttributes
{
    QString method;
    QString enctype;
    QString action;
};

class FormBuilder
{
public:
    static constexpr int Kinds = 8;
    static constexpr int PanelsPerKind = 6;

    // The text that stands for a kind in the field list.
    static QString EntryText(FormFieldKind kind);
    static std::optional<FormFieldKind> KindOfEntry(const QString &entry);
    // The one line a field writes (no line break).
    static QString FieldLine(FormFieldKind kind, const FormFieldPanel &panel);

    // Hands out the kind's next panel and appends the field to the list;
    // the panel index, or nothing when six of the kind were handed out
    // already (then nothing changes).
    std::optional<int> AddField(FormFieldKind kind);
    // Removes the field at row from both lists; a row out of range changes
    // nothing. The kind's counter stays: the panel is not handed out again.
    void DeleteField(int row);
    // Empties the field list and sets every counter back to 0. Panels and
    // form boxes keep their texts.
    void NewForm();

    int FieldCount() const { return int(m_list1.size()); }
    FormFieldKind KindAt(int row) const;
    int PanelAt(int row) const;
    // The visible list (entry texts) and its hidden twin (panel indexes as text).
    const QStringList &List1() const { return m_list1; }
    const QStringList &List2() const { return m_list2; }
    int Counter(FormFieldKind kind) const { return m_counters[std::size_t(kind)]; }

    FormAttributes &Attributes() { return m_form; }
    const FormAttributes &Attributes() const { return m_form; }
    FormFieldPanel &Panel(FormFieldKind kind, int index);
    const FormFieldPanel &Panel(FormFieldKind kind, int index) const;

    // The whole form: the start tag and a line break, one line per field in
    // list order, an empty line, and "</form>" with no line break after it.
    QString Text() const;

private:
    QStringList m_list1;
    QStringList m_list2;
    // Counted in 16 bits like the rest of the dialog's numbers; never above six.
    std::array<qint16, Kinds> m_counters{};
    std::array<std::array<FormFieldPanel, PanelsPerKind>, Kinds> m_panels;
    FormAttributes m_form;
};
