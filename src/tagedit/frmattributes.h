// Attribute picker: offers the attribute names of the tag open in the Edit Tag dialog and hands the chosen one back.
#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;
class frmEditTag;

// Works over a loaded Edit Tag dialog: it reads that dialog's caption (the tag
// name in upper case) to fill its list, and writes its answer into that
// dialog's hidden Label2: the name on OK, the empty text on Cancel. Nothing in
// the program opens it yet; a caller would open it over the Edit Tag dialog,
// wait until it closes and read Label2.
class frmAttributes : public QDialog
{
    Q_OBJECT
public:
    explicit frmAttributes(frmEditTag *editTag, QWidget *parent = nullptr);

    QLabel *Label1;
    QComboBox *List2;
    QPushButton *Command1;    // OK
    QPushButton *Command2;    // Cancel

    void List2_Change();
    void Command1_Click();
    void Command2_Click();

protected:
    void done(int result) override;

private:
    void answer(const QString &text);

    QPointer<frmEditTag> m_editTag;
};
