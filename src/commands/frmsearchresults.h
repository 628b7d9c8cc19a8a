// Search results window: the hits of the last Find!, docked under the Search layer's "»" button or floating.
#pragma once

#include <QFrame>

class MainWindow;
class QLabel;
class QListWidget;
class StateLabel;

// A frameless tool window owned by the main window. It opens docked under the
// "»" button and hides whenever the main window becomes active; a press on its
// drag strip makes it float, snapping to the screen's edges, until its close
// image is clicked. Geometry and mouse positions in the handlers are twips.
class frmSearchResults : public QFrame
{
    Q_OBJECT
public:
    explicit frmSearchResults(MainWindow *owner);

    QLabel *Label1;      // drag strip
    QLabel *Image1;      // grip on the strip
    QLabel *Image2;      // close image, shown while floating
    QListWidget *List1;  // "Char: N" per hit
    StateLabel *Label2;  // dock state: "1" docked, "0" floating

    // The hit list as the Search layer fills it.
    void ClearHits();
    // Appends the hits of the search box's text in the active document.
    void BuildHits();
    // Moves the window under the button, right-aligned with it, shows it and
    // docks it. The list keeps what it holds.
    void ShowDocked(QWidget *button);

    // Handlers. The strip and the grip share the mouse handlers; Button is 1
    // left, 2 right, 4 middle, added up for several.
    void Image2_Click();
    void Label1_MouseDown(int Button, double X, double Y);
    void Label1_MouseMove(double X, double Y);
    void Label1_MouseUp();
    void Label2_Change();
    void List1_Click();

    bool isDocked() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindow *m_main;
    bool Dragging = false;
    int DragStartX = 0;
    int DragStartY = 0;
};
