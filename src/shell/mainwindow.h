// What dialogs, tools and wizards may ask of the main window, and nothing more.
#pragma once

#include "shell/viewmode.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class frmDocument;
class QAction;
class QLineEdit;
class QListWidget;
class QObject;
class QPushButton;
class TransferClient;

// The main window as the features see it. frmMain implements it, the way it
// implements DocumentHost for the document windows; a feature holds a
// MainWindow pointer (null in tests that build a dialog alone) and never
// includes the main window's own header. The members keep the names frmMain
// gives them.
class MainWindow
{
public:
    virtual ~MainWindow() = default;

    // fMainForm as the features see it: the program's one main window once
    // the start routine has made it, else nullptr.
    static MainWindow *mainForm();
    // The start routine's side: where mainForm() reads fMainForm from.
    static void setMainFormLookup(MainWindow *(*lookup)());

    // The main window as a widget: owner of the dialogs, and the geometry
    // and screen windows are placed by. owner() is nullptr for no main window.
    virtual QWidget *widget() = 0;
    static QWidget *owner(MainWindow *main) { return main ? main->widget() : nullptr; }

    // ---- Documents ----------------------------------------------------------
    // The active document window, looked up at every use; nullptr for none.
    virtual frmDocument *ActiveForm() const = 0;
    // Every open document window, in the order the main window keeps them.
    virtual QList<frmDocument *> documents() const = 0;
    // A new untitled document window, which becomes the active one.
    virtual void LoadNewDoc() = 0;
    // Closes a document window as File > Close does (a modified one asks
    // first); false when it stays open.
    virtual bool closeDocument(frmDocument *doc) = 0;
    // Runs slot (while context lives) each time another document becomes the active one.
    virtual void onActiveDocumentChanged(QObject *context, std::function<void()> slot) = 0;
    // The active document's view mode; Other when no document is open.
    virtual ViewMode activeViewMode() const = 0;
    bool isDesignView() const { return activeViewMode() == ViewMode::Design; }
    // The folder the toolbox's Project layer lists (the active document's
    // folder once one has a path); empty before.
    virtual QString projectFolder() const = 0;

    // ---- Windows of the program, one instance each -------------------------
    // Whether a window of that name is registered (built into the program).
    static bool windowBuilt(const QString &name);
    // The window, created on first use; nullptr when it is not built.
    virtual QWidget *window(const QString &name) = 0;
    // The window when it is loaded, else nullptr.
    virtual QWidget *loadedWindow(const QString &name) const = 0;
    virtual void unloadWindow(const QString &name) = 0;
    // Shows a window with the main window as owner: modal returns when it
    // closes; modeless brings an open one forward.
    virtual void showWindow(const QString &name, bool modal) = 0;

    // ---- Help, files, menus and the toolbox --------------------------------
    // Opens the help book at a keyword (the dialogs' Help buttons).
    virtual void ShowHelpKeyword(const QString &keyword) = 0;
    // The open dialog the main window shares with the dialogs: it starts at
    // the last file chosen and offers the filter it was last given (an empty
    // filter keeps that one). Empty optional on Cancel.
    virtual std::optional<QString> SharedOpenFile(const QString &filter = QString(), const QString &title = QString()) = 0;
    // Refills the New Document layer's list of recent files.
    virtual void RefreshOpenList() = 0;
    // Captions of "View page in browser" from the stored browser names.
    virtual void LoadBrowserMenu() = 0;
    virtual void bringLayerToFront(const QString &layer, const QString &title) = 0;
    // A menu item by objectName; index picks a member of a menu array.
    virtual QAction *menuItem(const QString &name, int index = -1) const = 0;
    // Binds a command to a menu item (index picks a member of a menu array).
    virtual void setCommand(const QString &item, std::function<void()> command, int index = -1) = 0;

    // ---- Public commands other parts of the program run ---------------------
    virtual void HTMLdoc() = 0;
    virtual void mnuSearchNext_Click() = 0;
    virtual void mnuSelectAll_Click() = 0;
    virtual void mnuSelectTag_Click() = 0;
    virtual void mnuEditPaste_Click() = 0;
    virtual void mnuTable_Click() = 0;
    virtual void mnuToolboxs_Click() = 0;
    virtual void mnuViewRefresh_Click() = 0;
    virtual void mnuFileNew_Click() = 0;

    // ---- Controls of the main window the features drive -------------------
    // The Internet transfer control of Open from web.
    TransferClient *Inet1 = nullptr;
    // The toolbox's tag list and the Error Checker layer's results list,
    // "Check!" button and the button that stops a running check.
    QListWidget *List4 = nullptr;
    QListWidget *List5 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *cmdStopCheck = nullptr;
    // The Search layer's search text.
    QLineEdit *Text1 = nullptr;
};

// A MainWindow that may be destroyed first (a popup kept past the main
// window in a test): null once its widget is gone.
class MainWindowPointer
{
public:
    MainWindowPointer(MainWindow *main = nullptr)
        : m_main(main)
        , m_widget(MainWindow::owner(main))
    {
    }
    MainWindow *get() const { return m_widget ? m_main : nullptr; }
    MainWindow *operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    MainWindow *m_main;
    QPointer<QWidget> m_widget;
};
