// Options dialog: the page tree, the pages of settings with their live examples, loading and OK.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

struct OptionSettings;
class ColorBox;
class FButton;
class IntervalTimer;
class OptionsState;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QStackedWidget;
class QTreeWidget;
class QTimer;
class QTreeWidgetItem;
class MainWindow;
enum class KnownBrowser;
class frmWait;

// Made anew at every opening around the state the main window keeps for the
// run (OptionsState). exec() loads the settings first, then shows the dialog;
// OK writes them, gives the editor settings to the active document and
// closes; Cancel closes without writing.
class frmOptions : public QDialog
{
    Q_OBJECT
public:
    explicit frmOptions(MainWindow *main);
    ~frmOptions() override;

    // Loads, then runs modally. Asked again while the dialog loads or is open
    // (the loading lets pending events run), it returns at once.
    int exec() override;

    // Handlers, one per control event (the controls call these).
    void Form_Load();
    void TreeView1_NodeClick(QTreeWidgetItem *node);
    void Combo2_Click();
    void Timer1_Timer();
    void Timer3_Timer();
    void Option11_Click();
    void Option12_Click();
    void List1_Click();
    void List2_Click();
    // The colour boxes' "Click to change color" labels, by box 1 to 5.
    void ColorLabel_Click(int box);
    // The millisecond check of Text1, Text2 and Text3.
    void Milliseconds_LostFocus(QLineEdit *box);
    void VScroll1_Change();
    void Command4_Click(); // Help
    // Colour schemes: fills the five colour boxes from the picked scheme.
    void Combo1_Click();
    // Resets: the settings, the recent-address file, the recent documents.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    // Browser slots 1 to 4: browse for a program file.
    void Browse_Click(int slot);
    // FButton5 to FButton16: one browser searched into one slot.
    void SearchOne_Click(int button);
    // FButton17: every known browser, spread over the slots.
    void FButton17_Click();
    // The status text of the browser page; "Finished!" arms Timer2.
    void setLabel51(const QString &text);
    void Timer2_Timer();
    void cmdOk_Click();
    void cmdCancel_Click();

    OptionsState *state() const { return m_state; }

    QTreeWidget *TreeView1;
    QLabel *Status;
    QStackedWidget *Pages;
    // The thirteen pages.
    QFrame *Startup, *Browserlist, *TagC, *ColorPicker, *Reset, *EditorColor, *Fonts, *WordWrap,
        *SyntaxLanguage, *CompleteTag, *AutoSave, *Refresher, *CloseTag;
    // Completion sub-pages: tags, attributes, values.
    QStackedWidget *SubPages;
    QFrame *Picture5, *Picture2, *Picture6;

    QRadioButton *Option1, *Option2, *Option3, *Option4, *Option5, *Option6; // start-up
    QRadioButton *Option7, *Option8, *Option9, *Option10;                   // colouring language
    QRadioButton *Option11, *Option12;                                      // end-tag version
    QRadioButton *Option16, *Option17, *Option18;                           // colour picker
    QCheckBox *Check1, *Check3, *Check4, *Check5, *Check6, *Check7, *Check8, *Check9, *Check10,
        *Check11;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10,
        *Text11, *Text12, *Text13;
    ColorBox *Color1, *Color2, *Color3, *Color4, *Color5;
    QLabel *Label3, *Label6, *Label9, *Label12, *Label15; // "Click to change color"
    QComboBox *Combo1; // colour schemes
    QComboBox *Combo2; // completion sub-page
    QListWidget *List1, *List2;
    QLabel *Label14; // font sample
    QLabel *Label47; // tag-case example
    QLabel *Label52, *Label53; // closing-tag demonstration
    QFrame *Picture3, *Picture4; // browser slots: frame and scrolling panel
    QScrollBar *VScroll1;
    QList<FButton *> FButtons; // FButton1 to FButton17 at their numbers; index 0 is empty
    QLabel *Label51;
    QPushButton *Command1, *Command2, *Command3; // resets
    QPushButton *cmdOk, *cmdCancel, *Command4;
    IntervalTimer *Timer1, *Timer3;
    QTimer *Timer2; // one shot: puts the browser page's status text back

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void buildPages();
    QFrame *buildBrowserPage();
    QFrame *buildColorPage();
    QFrame *buildCompletionPage();
    void buildTree();
    void position(int n);
    // Lets pending events run; false when the dialog went away meanwhile.
    bool pump();
    void restartDemonstration();
    // Fills the controls; false when the dialog went away during a pump.
    bool applySettings(const OptionSettings &s);
    OptionSettings chosenSettings() const;
    QFrame *pageFor(const QString &nodeText) const;
    // Brings a page to the front with its node selected in the tree and its
    // name in the title, so the three always agree.
    void showPage(QFrame *page);
    // Asks for a volume, searches it for the browser and fills the slot's
    // path and name boxes.
    void runFinder(KnownBrowser browser, QLineEdit *path, QLineEdit *name);
    QLineEdit *pathBox(int slot) const;
    QLineEdit *nameBox(int slot) const;

    MainWindow *m_main;
    OptionsState *m_state;
    QPointer<frmWait> m_wait;
    bool m_loading = false;
    bool m_checking = false;
    bool m_closing = false;
    bool m_showingPage = false;  // while showPage selects the page's node itself
};
