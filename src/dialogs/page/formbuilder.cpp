/*
 * Keeps the list of fields of a form being built and writes the form's HTML from it. Two parallel
 * lists describe the rows, m_list1 with the kind's entry text and m_list2 with the number of the
 * panel that holds the field's settings. AddField hands out panels by a counter per kind, and the
 * caller fills them through Panel. Text then walks the rows in order, finds each one's kind and
 * panel and has FieldLine write the markup.
 */
#include "dialogs/page/formbuilder.h"

#include "document/tagreader.h"

namespace {

// Indexed by the kind's numeric value, and KindOfEntry turns an index back into a kind, so the
// order must follow the enumerators of FormFieldKind. The texts are also what the rows store, so
// each must be unique.
const char *const kEntryTexts[FormBuilder::Kinds] = {
    "Hidden Field", "Text Field", "Password Field", "TextArea Field",
    "Listbox",      "Radio Button", "Check Box",    "Button",
};

const QString kBreak = QStringLiteral("\r\n");

QString quoted(const QString &text)
{
    return QuotedAttributeValue(text);
}

// An attribute is written only for a box that holds something; a box of
// blanks holds something. The text goes in as typed, a double quote as &quot;.
void attribute(QString &line, const char *literal, const QString &text)
{
    if (!text.isEmpty())
        line += QLatin1String(literal) + quoted(text);
}

// The literal brings its own leading space, as the attribute is written bare, without a value.
void flag(QString &line, const char *literal, bool on)
{
    if (on)
        line += QLatin1String(literal);
}

std::size_t slot(FormFieldKind kind)
{
    return std::size_t(kind);
}

// Keeps any number inside the panel array: a negative one gives the first panel, one too large the
// last.
int clampedPanel(int index)
{
    return qBound(0, index, FormBuilder::PanelsPerKind - 1);
}

} // namespace

QString FormBuilder::EntryText(FormFieldKind kind)
{
    return QLatin1String(kEntryTexts[slot(kind)]);
}

std::optional<FormFieldKind> FormBuilder::KindOfEntry(const QString &entry)
{
    for (int k = 0; k < Kinds; ++k) {
        if (entry == QLatin1String(kEntryTexts[k]))
            return FormFieldKind(k);
    }
    return std::nullopt;
}

QString FormBuilder::FieldLine(FormFieldKind kind, const FormFieldPanel &p)
{
    QString line;
    switch (kind) {
    case FormFieldKind::Hidden:
        line = QStringLiteral("<input type=\"hidden\"");
        attribute(line, " name=", p.name);
        attribute(line, " value=", p.value);
        line += QLatin1Char('>');
        break;
    case FormFieldKind::Textbox:
    case FormFieldKind::Password:
        line = kind == FormFieldKind::Textbox ? QStringLiteral("<input type=\"text\"")
                                              : QStringLiteral("<input type=\"password\"");
        attribute(line, " name=", p.name);
        attribute(line, " value=", p.value);
        attribute(line, " size=", p.width);
        attribute(line, " maxlength=", p.maxLength);
        line += QLatin1Char('>');
        break;
    case FormFieldKind::TextArea:
        line = QStringLiteral("<textarea");
        attribute(line, " name=", p.name);
        // Virtual, Physical and Off are the values of the wrap attribute.
        attribute(line, " wrap=", p.cutOff);
        attribute(line, " rows=", p.height);
        attribute(line, " cols=", p.width);
        line += QStringLiteral("></textarea>");
        break;
    case FormFieldKind::ListBox:
        line = QStringLiteral("<select");
        attribute(line, " name=", p.name);
        attribute(line, " size=", p.height);
        flag(line, " disabled", p.disabled);
        flag(line, " multiple", p.multiple);
        line += QStringLiteral("></select>");
        break;
    case FormFieldKind::Radio:
    case FormFieldKind::Check:
        line = kind == FormFieldKind::Radio ? QStringLiteral("<input type=\"radio\"")
                                            : QStringLiteral("<input type=\"checkbox\"");
        attribute(line, " value=", p.value);
        attribute(line, " name=", p.name);
        flag(line, " disabled", p.disabled);
        flag(line, " checked", p.selected);
        line += QLatin1Char('>');
        break;
    case FormFieldKind::Buttons:
        // The type is written even when empty: a button always has one.
        line = QStringLiteral("<input type=") + quoted(p.action);
        attribute(line, " value=", p.value);
        attribute(line, " name=", p.name);
        flag(line, " disabled", p.disabled);
        line += QLatin1Char('>');
        break;
    }
    return line;
}

std::optional<int> FormBuilder::AddField(FormFieldKind kind)
{
    // Taken by reference so that the increment below reaches m_counters. The counter tells how
    // many panels of the kind have been handed out since the last NewForm, not how many rows are
    // left, so deleting rows makes no room for more.
    qint16 &counter = m_counters[slot(kind)];
    if (counter >= PanelsPerKind)
        return std::nullopt;
    const int panel = counter;
    m_list1.append(EntryText(kind));
    m_list2.append(QString::number(panel));
    ++counter;
    return panel;
}

void FormBuilder::DeleteField(int row)
{
    if (row < 0 || row >= FieldCount())
        return;
    // Both lists lose the same row, or later rows would pair a kind with another field's panel.
    // The counter stays as it is: with panels 0, 1 and 2 in use and the row of 0 deleted, counting
    // back to 2 would hand out panel 2 a second time.
    m_list2.removeAt(row);
    m_list1.removeAt(row);
}

void FormBuilder::NewForm()
{
    m_list2.clear();
    m_list1.clear();
    // Numbering starts at panel 0 again for every kind. The texts held in the panels and the
    // form's own settings are not reset here.
    m_counters.fill(0);
}

FormFieldKind FormBuilder::KindAt(int row) const
{
    // The row must exist, as at() doesn't accept an index out of range; an entry text that matches
    // no kind is read as a hidden field.
    return KindOfEntry(m_list1.at(row)).value_or(FormFieldKind::Hidden);
}

int FormBuilder::PanelAt(int row) const
{
    return clampedPanel(m_list2.at(row).toInt());
}

FormFieldPanel &FormBuilder::Panel(FormFieldKind kind, int index)
{
    // Gives the stored panel itself, so what the caller changes shows up in the next Text.
    return m_panels[slot(kind)][std::size_t(clampedPanel(index))];
}

const FormFieldPanel &FormBuilder::Panel(FormFieldKind kind, int index) const
{
    return m_panels[slot(kind)][std::size_t(clampedPanel(index))];
}

QString FormBuilder::Text() const
{
    // With no rows and no form settings the result is the two form tags with two line breaks
    // between them.
    QString s = QStringLiteral("<form");
    attribute(s, " method=", m_form.method);
    attribute(s, " enctype=", m_form.enctype);
    attribute(s, " action=", m_form.action);
    s += QLatin1Char('>') + kBreak;
    for (int row = 0; row < FieldCount(); ++row) {
        const FormFieldKind kind = KindAt(row);
        s += FieldLine(kind, Panel(kind, PanelAt(row))) + kBreak;
    }
    s += kBreak + QStringLiteral("</form>");
    return s;
}
