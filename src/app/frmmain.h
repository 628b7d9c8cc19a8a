// The main window: multiple-document area, menus, docked bars and the toolbox panel.
#pragma once

#include "app/startupchoice.h"
#include "app/toolboxlayout.h"
#include "document/documenthost.h"
#include "shell/mainwindow.h"

#include <QColor>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <optional>

enum class ToolCommand;
class QAction;
class frmEnd;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMdiArea;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabBar;
class QToolBar;
class QToolButton;
class QLineEdit;
class IntervalTimer;
class TransferClient;
class frmDocument;
class frmSplash;

class frmMain : public QMainWindow, public DocumentHost, public MainWindow
{
    Q_OBJECT
public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // ---- Start, activation, layout, end ---------------------------------
    // The start-up sequence. The splash window, when given, receives the
    // progress texts; commandLine is what the program was started with.
    void MDIForm_Load(frmSplash *splash, const CommandLine &commandLine);
    void MDIForm_Activate();
    void HideFloatingWindows();
    void MDIForm_Resize();
    // Writes the placement and toolbox state (unless minimized), shows the
    // closing window and arms its timer; runs once every document window has
    // agreed to close. Gives the closing window.
    frmEnd *MDIForm_Unload();
    // Shows the main window in the state read at start.
    void showAsStored();

    // ---- Documents (the active document is the active child window) -----
    QMdiArea *mdiArea() const { return m_mdiArea; }
    // The active document window, or nullptr when none is open.
    frmDocument *ActiveForm() const override;
    // Every open document window, in the order the area keeps them.
    QList<frmDocument *> documents() const override;
    void onActiveDocumentChanged(QObject *context, std::function<void()> slot) override;
    ViewMode activeViewMode() const override;
    // The folder listView1 lists (the Project layer).
    QString projectFolder() const override;
    QWidget *widget() override { return this; }

    // ---- What the document windows show through this window ------------
    frmDocument *activeDocument() const override { return ActiveForm(); }
    void showNotice(const QString &text) override;
    void showDesignTitle(const QString &title) override;
    void showPreviewStatus(const QString &text) override;
    void showModified(bool modified) override;
    void showMode(ViewMode mode) override;
    void designFocused() override;
    void showDesignToggles(bool borders, bool details) override;
    void showDesignFormat(const QString &font, const QString &block, const QString &size) override;
    void popupMenu(const QString &name, const QPoint &globalPos) override;
    QString addressText() const override;
    void setAddressText(const QString &text) override;
    void resetAddress(const QString &address) override;
    bool previewFromLocalFile() const override;
    void setProjectFolder(const QString &folder) override;
    void refreshProjectList() override;
    void documentSavedAs(const QString &fileName) override;
    void documentClosed() override;
    // View > Toolbar: whether the bars of the document views are shown;
    // showToolbars shows those that fit the active document's mode.
    bool toolbarsShown() const;
    void showToolbars();

    void LoadNewDoc() override;
    bool closeDocument(frmDocument *doc) override;
    void OpenDoc();
    void AddRecentFile(const QString &fileName);
    void RefreshOpenList() override;
    void HTMLdoc() override;
    void sHTMLdoc();

    // Start-up steps that reach the new active document's editor.
    void ActiveLoadFile(const QString &fileName);
    void ActiveSetCaption(const QString &caption);
    void ActiveSetCaretAndUndo(int position);

    // ---- Public commands other parts of the program run -----------------
    bool HarFokus = false;
    void InsertTag(QString &tag);
    void mnuList_Click();
    void mnuSearchNext_Click() override;
    void mnuSelectAll_Click() override;
    void mnuSelectTag_Click() override;
    void mnuEditTag_Click();
    void mnuEditPaste_Click() override;
    void Toolbar2_ButtonClick(int index);
    // Insert menu and the design view's format bar.
    void mnuEndTag_Click();
    void mnuFontName_Click(int index);
    void cobFormat_Click();
    void cobSize_Click();
    void Font1_Click();
    void mnuTable_Click() override;
    void mnuToolboxs_Click() override;
    void mnuViewRefresh_Click() override;
    void mnuFileNew_Click() override;
    // Tools > Tidy Tools: rewrites the active document with the preset item's file.
    void mnuTidyPreset_Click(int index);
    // The built-in checkers of the active document's source, listing their
    // findings in the Error Checker's List5. Nothing in the program runs
    // them: a caller gives Command3 a caption other than "Check!" first, and
    // setting it back to "Check!" stops a running check.
    void ErrorChecking();
    void ErrorCheck();
    QString GetTag(QString tag);

    // Operations no menu, button or key reaches: the toolbar dispatcher by
    // button key, the preview navigation by button index, the next document
    // window, a second road to Options, and the layer button's unpressed look.
    void ToolbarDispatch(const QString &key);
    void PreviewNavigate(int index);
    void NextDocumentWindow();
    void ShowOptions();
    void LayerButtonUp();
    void SetHarFokus() { HarFokus = true; }
    void ClearHarFokus() { HarFokus = false; }

    // Steps of the start-up sequence that belong to other parts of the program.
    void LoadLanguageFile();
    void BuildSkinToolbar();
    void FillFontList();
    void LoadColorPicker();
    void ShowTipAtStart();
    // Captions of "View page in browser" from the stored browser names (the
    // start and the Options dialog's OK).
    void LoadBrowserMenu() override;

    // ---- Menus -----------------------------------------------------------
    QMenu *menu(const QString &name) const;
    // Greys each submenu of menu whose items are all disabled, and brings
    // back one that has something to offer again (run as menu opens).
    void refreshSubmenuStates(QMenu *menu);
    // A menu item by objectName; index picks a member of a menu array.
    QAction *menuItem(const QString &name, int index = -1) const override;
    // Binds a command to a menu item and enables it; items without a command
    // (and whose window is not built) stay disabled.
    void setCommand(const QString &item, std::function<void()> command, int index = -1) override;
    bool hasCommand(const QString &item, int index = -1) const;
    // Enables or disables an item, never enabling one that has no command.
    void setItemEnabled(const QString &item, bool enabled, int index = -1);
    // Adds an item to a menu array (mnuTidyPreset, mnuFontName) at index.
    QAction *addMenuArrayItem(const QString &name, int index, const QString &caption);

    // ---- Windows of other parts, one instance each ----------------------
    // The windows are registered in the WindowRegistry by the folders that
    // hold them; these hand on to it. registerWindow puts a stand-in in place
    // of a window, registered or not (tests plant their own windows here).
    using WindowFactory = std::function<QWidget *(frmMain *)>;
    static void registerWindow(const QString &name, WindowFactory factory);
    // The names of every window registered, sorted.
    static QStringList registeredWindows();
    // The window, created on first use; nullptr when it is not built.
    QWidget *window(const QString &name) override;
    // The window when it is loaded, else nullptr.
    QWidget *loadedWindow(const QString &name) const override;
    void unloadWindow(const QString &name) override;
    // Shows a window with the main window as owner: modal returns when it
    // closes; modeless brings an open one forward.
    void showWindow(const QString &name, bool modal) override;

    // ---- Toolbox ----------------------------------------------------------
    ToolboxLayout &toolboxLayout() { return m_layout; }
    void applyToolboxLayout();
    void bringLayerToFront(const QString &layer, const QString &title) override;
    void Image3_DblClick();
    void gripMoved(double xTwips);
    void setToolboxWidth(double twips);
    double toolboxWidth() const { return m_layout.width; }

    // Docked bars and controls other parts fill.
    QToolBar *NoWindows = nullptr;
    QFrame *Picture2 = nullptr;          // format bar
    QToolBar *Toolbar1 = nullptr;        // design toolbar (top row of Picture2)
    QToolBar *Toolbar2 = nullptr;        // format toolbar
    QComboBox *cobFormat = nullptr;
    QComboBox *cobSize = nullptr;
    QComboBox *Font1 = nullptr;
    QFrame *Picture3 = nullptr;          // preview bar
    QToolBar *Picture1 = nullptr;        // source toolbar
    QFrame *Picture4 = nullptr;          // document bar
    QTabBar *TabStrip1 = nullptr;
    QFrame *Toolbox = nullptr;
    QStatusBar *sbStatusBar = nullptr;
    QStatusBar *Sta = nullptr;
    QStatusBar *SB2 = nullptr;

    QLabel *Label1 = nullptr;            // toolbox title
    QLabel *Image1 = nullptr;            // layer-menu button
    QLabel *Image2 = nullptr;            // close button
    QLabel *Image3 = nullptr;            // resize grip
    QFrame *Shape1 = nullptr;
    QHash<QString, QFrame *> layers;
    // (List4, List5 and Command3 are members of MainWindow.)
    QListWidget *List1 = nullptr, *List2 = nullptr, *List3 = nullptr, *List7 = nullptr, *List8 = nullptr, *List9 = nullptr;
    QListWidget *listView1 = nullptr;
    QComboBox *Filter = nullptr;
    QLineEdit *Text2 = nullptr;   // (Text1 is a member of MainWindow.)
    QPushButton *Command1 = nullptr, *Command2 = nullptr;
    QToolButton *Command4 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr;
    QFrame *Cont = nullptr;
    QFrame *Objects1 = nullptr;
    QList<QLabel *> Button1;   // label buttons 0 to 4
    QList<QFrame *> Line1;     // divider lines, in the order of the layout's lines

    IntervalTimer *Timer2 = nullptr;     // deferred second layout pass
    IntervalTimer *Timer3 = nullptr;     // state refresh after activation
    // The transfer of Open from web (Inet1, a member of MainWindow); its state
    // lines go to that window's status list.
    void Inet1_StateChanged(int State);

    bool DragToolbox = false;

    // Folder of the program (Settings/Dir).
    QString Dir;

signals:
    // Raised by the state refresh timer; the tabs and menus refresh on it.
    void Timer3Tick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- Documents: document windows, file commands, New Document layer ----
public:
    // The opening road: a new document loading fileName, captioned with it,
    // at the top of the recent list. A file that exists but cannot be read is
    // told to the person and leaves no window and the recent list as it was.
    frmDocument *OpenFileInNewDocument(const QString &fileName);
    void NewXhtmlDocument();
    // File menu.
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuSaveAsTemplate_Click();
    // Asks for a name with the save dialog and saves the document under it;
    // false when cancelled or the write failed.
    bool saveUnderNewName(frmDocument *doc, const QString &title);
    void mnuFilePrint_Click();
    void mnuFilePageSetup_Click();
    void mnuFileClose_Click();
    void mnuFileOpen_Click();
    // New Document layer.
    void List1_Click(int row);
    void List1_DblClick(int row);
    void List2_DblClick(const QString &item);
    void List3_DblClick();
    void List3_RightClick();
    void RefreshTemplateList();
    // Panel (1-based) of a status bar: the label named "<bar>Panel<n>", made
    // (with the panels before it) when the bar has none yet.
    QLabel *statusPanel(QStatusBar *bar, int panel);
    int DocCount() const { return m_docCount; }
    // A drop on the main window: opens the first dropped file; false when it holds none.
    bool OpenDroppedFiles(const class QMimeData *data);
    // The open dialog the main window shares with the dialogs: it starts at
    // the last file chosen and offers the filter it was last given (an empty
    // filter keeps that one). Empty optional on Cancel.
    std::optional<QString> SharedOpenFile(const QString &filter = QString(), const QString &title = QString()) override;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void openFromRecentRow(int row);
    void showNewDocumentLayer(QListWidget *list, const QString &notice);
    int m_docCount = 0;
    QString m_dialogFileName;   // the file dialogs start with the last name chosen
    QString m_dialogFilter = QStringLiteral("All Files (*)"); // the shared open dialog's last filter
    QString m_failedLoad;       // a start-up file that could not be read
protected:

    // ---- Help, language file, tips, About ----------------------------------
public:
    // The one help object, created on first use; settings made by one caller
    // stay set for the next.
    class HTMLHelp *hHelp();
    // The program's help file (its collection lies beside it as a .qhc).
    static QString HelpFilePath();
    // Opens the help book at a keyword: the Help buttons of the dialogs use
    // this (the lookup ignores letter case).
    void ShowHelpKeyword(const QString &keyword) override;
    void mnuHelpContents_Click();
    void mnuHelpSearchForHelpOn_Click();
    void mnuHelpTag_Click();
    void mnuHTMLreference_Click();
    void mnuHelpTip_Click();
    void mnuForum_Click();
    // Shows the tip of the day modally unless tips are turned off.
    void ShowTip();
    // Puts the language file's toolbar tips on the buttons that exist now;
    // whoever adds toolbar buttons after the start calls it again.
    void ApplyLanguageTips();

protected:
    class HTMLHelp *m_hHelp = nullptr;
    QHash<QString, QString> m_languageTips; // "Toolbar/index" -> tip text

    // ---- Skins, toolbars, tabs, preview bar, view and window menus ---------
public:
    // The toolbars' image lists, filled from the skin at start: ImageList1 for
    // the preview toolbar, ImageList2 for the others.
    class SkinImageList *ImageList1 = nullptr;
    class SkinImageList *ImageList2 = nullptr;
    // Converts the active page for File > Save Copy As a RTF File.
    class HTMLTORTFOCX *h2Rtf = nullptr;
    // A toolbar button by toolbar ("NoWindows", "Picture1", "Toolbar1",
    // "Toolbar2", "Toolbar3") and 1-based index, separators counted; nullptr
    // for none. Its tool tip is the button's tip text; Toolbar1 27 and 28 and
    // the two Toolbar3 buttons carry the pressed state (isChecked).
    QAction *ToolbarButton(const QString &toolbar, int index) const;
    // A panel of a status bar, 1-based (the same labels statusPanel makes):
    // sbStatusBar 1 line, 2 character, 3 modified mark; Sta 1; SB2 1.
    QLabel *StatusPanel(QStatusBar *bar, int index) { return statusPanel(bar, index); }

    QLabel *Label19 = nullptr;           // preview bar: "Screen Resolution"
    QComboBox *Combo1 = nullptr;         // preview bar: resolution box
    QComboBox *Combo2 = nullptr;         // preview bar: address field
    QToolBar *Toolbar3 = nullptr;        // preview bar: local file / server
    QListWidget *List6 = nullptr;        // hidden: window index for each row of List9
    IntervalTimer *Blink = nullptr;      // resets the toolbox highlight

    // Refills the document bar and the Active Documents list from the open
    // document windows and selects the active one's row. Runs on every
    // activation and caption change of a document window.
    void RefreshDocumentLists();
    // Mode stepping that no command runs: next mode, and design on / off.
    void StepViewMode();
    void ToggleDesignMode();

    void Timer3_Timer();
    void Blink_Timer();
    void NoWindows_ButtonClick(int index);
    void Picture1_ButtonClick(int index);
    void Toolbar1_ButtonClick(int index);
    void Toolbar3_ButtonClick(int index);
    void TabStrip1_Click();
    void List9_Click(int row);
    void mnuActiveDoc_Click();
    void mnuActiveDocumentsList_Click();
    void sbStatusBar_PanelClick(int panel);
    void Combo1_Change();
    void Combo2_Click();
    void Combo2_KeyDown(int keyCode);
    void Combo2_LostFocus();
    void mnuView_Click();
    void mnuViewMode_Click(const QString &mode);
    void mnuSplitH_Click();
    void mnuSplitV_Click();
    void mnuBrowser_Click(int index);
    // 0 cascade, 1 tile horizontally, 2 tile vertically, 3 arrange icons.
    void ArrangeDocuments(int arrangement);

private:
    // How far a cascade steps each document window down and right: a title
    // bar and a frame, so every caption shows.
    int cascadeStep(const QWidget *window) const;
    void buildChromeToolbars();
    void buildPreviewBar();
    void buildStatusPanels();
    void applySkinImages();
    void refreshToolbarStates();
    void runToolbarButton(const QString &toolbar, int index);
    void newDocumentFromToolbar(int undoSnapshots);
    // New and Open run here; true also when no document is open for the rest.
    bool toolbarFileCommand(ToolCommand command, int undoSnapshots);
    bool runItemCommand(const QString &item);
    void colorButton();
    // The colour the Color setting's chooser gives; none when a picker
    // window (shown below the button) inserts it itself, or on Cancel.
    std::optional<QColor> colourBySetting(const QString &toolbar, int index);
    void showBelowButton(QWidget *window, const QString &toolbar, int index);
    void showColorPicker(QWidget *palette, const QString &toolbar);
    void fillWindowMenu();
    void watchDocumentWindow(class QMdiSubWindow *sub);
    class QMdiSubWindow *activeDocumentWindow() const;

    QHash<QString, QList<QAction *>> m_toolbarButtons;
    QList<QAction *> m_windowListActions;

private:
    // Each part of the program binds its own menu commands and controls.
    void wireDocumentCommands();
    void wireHelpCommands();
    void wireChromeCommands();
    void wireEditCommands();
    void wireInsertCommands();
    void wireSearchCommands();
    void wireTagListCommands();
    void wireToolboxInsertCommands();
    void wireMacroCommands();

    void buildMenus();
    void buildBars();
    void buildToolbox();
    // Tells the toolbox layout how wide its captions and dialect names need it.
    void fitToolboxToCaptions();
    void wireCommands();
    void runMenuItem(QAction *action);
    void Timer2_Timer();
    void Image1_MouseDown();
    void Image2_Click();
    void hideToolbox();
    // Before leaving hides: should it hold the keyboard, gives it to the first
    // control of to that takes it (else to to itself).
    void passKeyboard(QWidget *leaving, QWidget *to);
    void setPressedLook(QLabel *image, bool pressed);
    void progress(const QString &text, bool pump = true);
    void pump();
    void openStartupDocuments(const CommandLine &commandLine);

    QMdiArea *m_mdiArea = nullptr;
    QHash<QString, QMenu *> m_menus;
    QHash<QString, QAction *> m_items;       // "name" or "name(index)"
    QHash<QString, std::function<void()>> m_commands;
    QHash<QString, QPointer<QWidget>> m_windows;
    ToolboxLayout m_layout;
    frmSplash *m_splash = nullptr;
    Qt::WindowStates m_storedState = Qt::WindowMaximized;
    bool m_unloaded = false;
};
