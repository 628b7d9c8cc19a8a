// The toolbox's Search layer: find, find next, replace, replace all and the live search in the active document.
#pragma once

#include <QObject>

class CodeHighlight;
class frmMain;
class frmSearchResults;

// The handlers of the layer's controls (which the main window builds) and of
// Edit > Search. Every handler looks the active document up afresh and works
// on its source editor in every view. Searching ignores letter case.
class SearchLayer : public QObject
{
    Q_OBJECT
public:
    explicit SearchLayer(frmMain *main);

    void Command1_Click();  // Find!
    void Command2_Click();  // Replace, or Replace all with Check1
    void Command4_Click();  // "»": the results window, docked
    void mnuSearchNext_Click();
    void mnuEditmnuEditSearch_Click();
    void Text1_Change();
    void Text2_Change();
    // Clipboard keys of the two boxes (Windows key codes, shift mask 2 Ctrl);
    // a key they handle comes back as KeyCode 0.
    void Text1_KeyDown(int &KeyCode, int &Shift);
    void Text2_KeyDown(int &KeyCode, int &Shift);

    // The results window, created hidden when it is not loaded.
    frmSearchResults *results();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Find! and Replace start one character after the selection, or at the
    // selection's length with "Start at the top".
    qsizetype startPosition(const CodeHighlight *ed) const;
    void notFound(const QString &message);

    frmMain *m;
};
