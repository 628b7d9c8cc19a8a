// New page wizard: three pages of questions (title, colours, author and redirect) that become a new document's skeleton.
#pragma once

#include "web/pageskeleton.h"
#include "widgets/insertdialog.h"

#include <QDate>
#include <array>
#include <functional>

class FButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

// Modeless and owned by the main window; it deletes itself when closed, so
// every opening starts from the first page with the designed values.
class frmWizard : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmWizard(MainWindow *main);

    // The date the generator comment carries; tests fix it.
    static void setClock(std::function<QDate()> today);

    // The answers as the controls hold them.
    PageAnswers answers() const;
    // The page shown (0 title, 1 colours, 2 advanced).
    int page() const { return m_page; }
    // The colour a preview element shows now, with blue, green and red bytes.
    quint32 previewValue(int slot) const { return m_preview[size_t(slot)]; }

    void Command1_Click(); // Next or Finish
    void Command3_Click(); // Back
    void Check1_Click();
    void Combo1_Click();
    void colourButton_Click(int slot); // Command4 to Command8
    void FButton1_Click();             // save the scheme

    QLabel *Label18;
    QLabel *Label19;
    QLabel *Image1;
    QStackedWidget *Pages;
    QList<QWidget *> P;
    // Title page.
    QLabel *Label3;
    QLineEdit *Text1;
    // Colour page.
    QLabel *Label1;
    QComboBox *Combo1;
    QList<QLabel *> colourLabels;   // Label5, Label2, Label7, Label8, Label9
    QList<QLineEdit *> colourBoxes; // Text2 to Text6
    QList<FButton *> colourButtons; // Command4 to Command8
    FButton *FButton1;
    QWidget *Picture4;
    QLabel *Label10;
    QLabel *Label11;
    QLabel *Label12;
    QLabel *Label13;
    QCheckBox *Check3;
    // Advanced page.
    QLabel *Label4;
    QLineEdit *Text7;
    QLabel *Label6;
    QLineEdit *Text8;
    QLabel *Label14;
    QLineEdit *Text9;
    QCheckBox *Check1;
    QLabel *Label16;
    QLineEdit *Text10;
    QLabel *Label17;
    QLineEdit *Text11;
    // Foot.
    QPushButton *Command3;
    QPushButton *Command2;
    QPushButton *Command1;

private:
    QWidget *buildTitlePage();
    QWidget *buildColourPage();
    QWidget *buildAdvancedPage();
    void showHeadings();
    void setPreview(int slot, quint32 value);
    void selectScheme(const QString &name);
    void Finish();

    int m_page = 0;
    std::array<quint32, 5> m_preview{};
};
