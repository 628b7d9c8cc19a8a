// Form builder dialog: the form tag's boxes and up to six fields of each kind, written as one form at the caret.
#pragma once

#include "dialogs/page/formbuilder.h"
#include "widgets/insertdialog.h"

#include <QPointer>
#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QToolBar;

// The field panels of each kind. Every control of a panel is a member of its
// control array: it carries the array's name as objectName and the panel's
// index in the "index" property, and so does the panel itself.
struct HiddenPanel { QWidget *Hidden; QLineEdit *Text2, *Text3; };
struct TextboxPanel { QWidget *Textbox; QLineEdit *TextName, *TextValue, *TextHeights, *TextMax; };
struct PasswordPanel { QWidget *Password; QLineEdit *PasswordName, *PasswordValue, *PasswordHeight, *PasswordMax; };
struct TextAreaPanel
{
    QWidget *TextArea;
    QLineEdit *TextAreaName;
    QComboBox *TextAreaCutOff;
    QLineEdit *TextAreaHeight, *TextAreaWidth;
};
struct ListBoxPanel { QWidget *ListBox; QLineEdit *ListBoxName, *ListBoxHeight; QCheckBox *ListBoxMulti, *ListBoxDisabled; };
struct RadioPanel { QWidget *Radio; QLineEdit *RadioValue, *RadioGroup; QCheckBox *RadioDisabled, *RadioSelect; };
struct CheckPanel { QWidget *Check; QLineEdit *CheckValue, *CheckName; QCheckBox *CheckDisabled, *CheckSelect; };
struct ButtonsPanel { QWidget *Buttons; QLineEdit *ButtonValue, *ButtonName; QComboBox *ButtonType; QCheckBox *ButtonDisabled; };

class frmForm : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmForm(MainWindow *main);

    // Where the tool strip's pictures are read from.
    static QString pictureFolder();

    // The tool strip's click, with the button's position (1 to 12).
    void Toolbar1_ButtonClick(int position);
    void List1_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The state of the showing: lists, counters, and the boxes as read at OK.
    const FormBuilder &model() const { return m_model; }

    // Controls of the current showing (built anew at each one).
    QToolBar *Toolbar1 = nullptr;
    QListWidget *List1 = nullptr;
    QListWidget *List2 = nullptr;
    QLabel *Status = nullptr;
    QStackedWidget *PanelArea = nullptr;
    QWidget *Forms = nullptr;
    QComboBox *Combo1 = nullptr;
    QComboBox *Combo2 = nullptr;
    QLineEdit *Text1 = nullptr;
    std::array<HiddenPanel, FormBuilder::PanelsPerKind> Hidden{};
    std::array<TextboxPanel, FormBuilder::PanelsPerKind> Textbox{};
    std::array<PasswordPanel, FormBuilder::PanelsPerKind> Password{};
    std::array<TextAreaPanel, FormBuilder::PanelsPerKind> TextArea{};
    std::array<ListBoxPanel, FormBuilder::PanelsPerKind> ListBox{};
    std::array<RadioPanel, FormBuilder::PanelsPerKind> Radio{};
    std::array<CheckPanel, FormBuilder::PanelsPerKind> Check{};
    std::array<ButtonsPanel, FormBuilder::PanelsPerKind> Buttons{};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The panel of a kind with the index (0 to 5).
    QWidget *panelOf(FormFieldKind kind, int index) const;

protected:
    // Each showing builds the window anew from the design and runs the load
    // step: empty lists, blank boxes, counters at 0.
    void setVisible(bool visible) override;

private:
    void Form_Load();
    void buildWindow();
    void buildToolbar();
    void addField(FormFieldKind kind);
    void deleteFormItem();
    void newForm();
    void bringToFront(QWidget *panel);
    // Copies what the boxes hold into the model.
    void readBoxes();

    FormBuilder m_model;
    QPointer<QWidget> m_window; // everything of one showing
};
