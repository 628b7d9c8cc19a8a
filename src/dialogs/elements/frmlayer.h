// Layer wizard: sizes a positioned layer with anchors, sets its look, takes its content and inserts it as a div.
#pragma once

#include "dialogs/elements/layermarkup.h"
#include "widgets/insertdialog.h"

class CodeHighlight;
class HtmlColorCombo;
class LayerSizer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;
class QStackedWidget;

// The page widgets are created once by the constructor and stay alive while hidden, so entries
// survive moving Back and Next.
class frmLayer : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmLayer(MainWindow *main);

    LayerChoices choices() const;
    // Counts from 0: size, properties, content.
    int page() const { return m_page; }

    void Command5_Click(); // Next / Finish
    void Command6_Click(); // Back
    void Command7_Click(); // Cancel

    QWidget *Frame1;
    QLabel *Label1;
    QLabel *Label4;
    QLabel *Image1;
    QStackedWidget *w;
    // Is itself page 0 of w, whereas the other two pages are plain widgets holding their fields.
    LayerSizer *Sizer;
    QLineEdit *Text1;
    QCheckBox *Check1;
    QComboBox *Combo1;
    QLineEdit *Text2;
    // Paired with Text2, as VScroll2 is with Text3; its value runs opposite to the number shown.
    QScrollBar *VScroll1;
    QLineEdit *Text3;
    QScrollBar *VScroll2;
    HtmlColorCombo *Color;
    QComboBox *Combo3;
    QComboBox *Combo4;
    HtmlColorCombo *Color2;
    QComboBox *Combo2;
    QLineEdit *Text4;
    CodeHighlight *Codes;
    QPushButton *Command6;
    QPushButton *Command5;
    QPushButton *Command7;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPropertiesPage();
    QWidget *buildContentPage();
    void pairSpin(QLineEdit *box, QScrollBar *bar);
    void showPage(int page);

    // Changed only by showPage, which keeps it equal to the index shown in w.
    int m_page = 0;
};
