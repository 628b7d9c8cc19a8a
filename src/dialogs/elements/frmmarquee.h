// Marquee dialog: scrolling text with a moving preview and a fold-out part for the settings the preview cannot show.
#pragma once

#include "dialogs/elements/marqueemarkup.h"
#include "widgets/insertdialog.h"

class FButton;
class HtmlColorCombo;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

class frmMarquee : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmMarquee(MainWindow *main);

    MarqueeChoices choices() const;
    MarqueeDirection direction() const;
    // The window's height before any expanding, in pixels.
    int collapsedHeight() const { return m_collapsedHeight; }

    void Command2_Click(); // OK
    void Command1_Click(); // Cancel
    void FButton1_Click(); // expand
    void FButton2_Click(); // collapse
    void Option_Click();
    void Text1_Change();
    void Timer1_Timer();

    QWidget *Picture1;
    QLabel *Label1;
    QRadioButton *Option1;
    QRadioButton *Option4;
    QRadioButton *Option3;
    QRadioButton *Option2;
    QLabel *Label2;
    QLineEdit *Text1;
    QPushButton *Command2;
    QPushButton *Command1;
    QFrame *Line1;
    QFrame *Line2;
    FButton *FButton1;
    QComboBox *Combo1;
    HtmlColorCombo *Color;
    QComboBox *Combo2;
    QComboBox *Combo3;
    QLineEdit *Text2;
    QLineEdit *Text3;
    QLineEdit *Text5;
    QLineEdit *Text4;
    QLabel *Label5;
    FButton *FButton2;
    QTimer *Timer1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setSeparatorBottom(double twips);
    void showLowerPart(bool shown);
    // Places the lower part's columns after their widest captions.
    void fitLowerColumns();

    int m_collapsedHeight = 0;
    int m_extraWidth = 0;
    QList<QWidget *> m_lowerPart;
};
