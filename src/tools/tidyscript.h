// Tidy script editor: writes Tidy configurations, keeps them as presets, runs one on the active document.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class CodeHighlight;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class MainWindow;
class TidyScriptRun;

// One window, made on first use and destroyed when closed. The chooser's text
// names the preset Save writes to; the script belongs to the preset last
// loaded, created or saved, which is where a Yes to "save before you open"
// goes when another preset is picked. Run hands the script to the main
// window's one tidy rewrite and returns at once: while tidy works, Run and
// Save and run are off and Stop (menu and toolbar) ends it; closing the
// window ends a run it started.
class TidyScript : public QMainWindow
{
    Q_OBJECT
public:
    explicit TidyScript(MainWindow *main);
    ~TidyScript() override;

    bool ScriptChanged() const { return m_scriptChanged; }
    // The preset the editor's script belongs to.
    QString belongsTo() const { return m_belongsTo; }

    // Handlers, one per control event (the controls call these).
    void Form_Load();
    void Preset_Click();
    void Code_KeyPress();
    void Commands_Click(int index);
    void mnuNew_Click();
    void Save_Click();
    void saveas_Click();
    void mnuDel_Click();
    void mnuImport_Click();
    void mnuExportPreset_Click();
    void mnuExit_Click();
    void mnuCopy_Click();
    void mnuCut_Click();
    void mnuPaste_Click();
    void mnuRunn_Click();
    void mnuSaveRun_Click();
    void mnuStop_Click();
    void mnuReference_Click();
    void mnuTidy_Click();
    // Button 1 New, 2 Save, 4 Delete Preset, 6 Stop.
    void Toolbar1_ButtonClick(int index);

    // Writes the editor's text as the named preset; tells the person when it
    // cannot. True when the file was written.
    bool WritePresetFile(const QString &name);

    QLabel *Label1;
    QLabel *Label2;
    QComboBox *Preset;
    CodeHighlight *Code;
    QToolBar *Toolbar1;
    QMenu *mnuFile;
    QAction *mnuNew;
    QAction *Save;
    QAction *saveas;
    QAction *mnuDel;
    QAction *mnuImport;
    QAction *mnuExportPreset;
    QAction *mnuExit;
    QMenu *mnuEdit;
    QAction *mnuCopy;
    QAction *mnuCut;
    QAction *mnuPaste;
    QMenu *mnuCommand;
    QList<QAction *> Commands;
    QMenu *mnuRun;
    QAction *mnuRunn;
    QAction *mnuSaveRun;
    QAction *mnuStop;
    QAction *Toolbar1_Stop;
    // The status bar's word on a run going on.
    QLabel *lblRunning;
    QMenu *mnuHelp;
    QAction *mnuReference;
    QAction *mnuTidy;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Asks question when the script is changed: false when the person cancels;
    // a Yes saves to name first.
    bool askToSave(const QString &question, const QString &name);
    // Clears the chooser and lists the preset folder again.
    void fillList();
    void loadPreset(const QString &name);
    // Save's work: the file written under name, the script then belongs to it.
    bool saveTo(const QString &name);
    std::optional<QString> askName();
    // Sends a key to the editor as if typed, so cut and paste mark the script
    // changed and take their undo steps the way the keys do.
    void typeKey(int key, Qt::KeyboardModifiers modifiers);
    // Run or Stop, as a rewrite goes on or not.
    void showRunning(bool running);

    MainWindow *m_main;
    QPointer<TidyScriptRun> m_run;
    QString m_folder;
    QString m_belongsTo;
    bool m_scriptChanged = false;
};
