// Edit Tag dialog: the start tag at the caret as rows of attribute names and values, written back rebuilt on OK.
#pragma once

#include <QDialog>
#include <QString>

class FButton;
class IntervalTimer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class frmDocument;

// The dialog reads the tag itself, a moment after it opens: it selects the tag
// at the caret of the active document (a selection that already begins with
// "<" is kept, and narrowed to its first tag), reads it with ReadStartTag and
// fills the caption (the name in upper case), the attribute names the table
// knows for it (Combo1) and one row per attribute, in text order, each value
// as the person would type it ("&quot;" shown as a double quote). OK writes
// the rows back over the selection as one start tag with WriteStartTag, which
// quotes every value so the tag stays whole. While it is open it
// checks the selection every 200 ms and closes, with a message, when the
// selection is empty or an end tag.
class frmEditTag : public QDialog
{
    Q_OBJECT
public:
    explicit frmEditTag(QWidget *parent = nullptr);
    ~frmEditTag() override;

    QTreeWidget *LI;          // rows: column 0 the name, column 1 the value
    QLabel *Label1;
    QComboBox *Combo1;        // name of the selected row; the tag's attribute names to pick from
    QLabel *Label3;
    QLineEdit *Text2;         // value of the selected row
    FButton *FButton1;        // pick a file as the value
    FButton *FButton2;        // pick a colour as the value
    QPushButton *Command1;    // OK
    QPushButton *Command2;    // Cancel
    QPushButton *Command3;    // New Attribute
    QPushButton *Command4;    // Remove Attribute
    // Hidden: the attribute picker leaves its answer here.
    QLabel *Label2;
    IntervalTimer *Timer1;    // one-shot: reads the tag
    IntervalTimer *Timer2;    // selection check

    // The selected text the tag was read from.
    QString RichTextBox1;

    void Timer1_Timer();
    void Timer2_Timer();
    void LI_ItemClick(QTreeWidgetItem *item);
    void Combo1_Change();
    void Text2_Change();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void FButton1_Click();
    void FButton2_Click();

protected:
    void done(int result) override;

private:
    static frmDocument *activeDocument();
    QTreeWidgetItem *selectedRow() const;
    void addRow(const QString &name, const QString &value, int quote);
    // Shows the refusal once and closes once, whichever check got there first.
    void refuse(const QString &message);

    bool m_tagRead = false;
    bool m_closing = false;
    QString m_closingText = QStringLiteral(">");
};
