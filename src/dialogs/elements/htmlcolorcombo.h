// Colour box of the table, marquee and layer dialogs: the sixteen HTML colour names, each beside its swatch.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QStringList>

// The sixteen names, capitalised and ordered as the colour boxes list them.
const QStringList &HtmlColorNames();
// The colour a name stands for (any letter case); invalid for other names.
QColor HtmlColorValue(const QString &name);

// An editable combo box holding the names with painted swatches. It starts
// empty (no item chosen); what the user picks or types is its text.
class HtmlColorCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit HtmlColorCombo(QWidget *parent = nullptr);

    // A square of the colour with a thin dark frame.
    static QIcon swatch(const QColor &colour, int side = 16);
};
