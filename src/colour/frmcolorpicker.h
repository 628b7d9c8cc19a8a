// Palette popup: a grid of web colours that drops down under the toolbar
// colour buttons and puts the clicked colour into the active document.
#pragma once

#include "shell/mainwindow.h"

#include <QColor>
#include <QFrame>
#include <QPointer>
#include <QVector>

class QLabel;
class QPushButton;

class frmColorPicker : public QFrame
{
    Q_OBJECT
public:
    explicit frmColorPicker(MainWindow *main);

    // Hover feedback: the cell under the mouse shows inset without its border.
    void Picture1_MouseMove(int index);
    // Puts the cell's colour text into the active document, then hides.
    void Picture1_Click(int index);
    // The platform's colour dialog.
    void Image1_Click();
    // The full Select Color dialog.
    void Image2_Click();

    // The cell shown as hovered, -1 before the mouse has been over one.
    int hovered() const { return m_hovered; }
    QLabel *cell(int index) const { return m_cells.value(index); }

    QWidget *Picture2 = nullptr;
    QLabel *Picture3 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setMarked(int index, bool marked);
    // Hides the popup and lets the screen catch up before a dialog opens.
    void hideBeforeDialog();

    MainWindowPointer m_main;
    QVector<QLabel *> m_cells;
    int m_hovered = -1;
    // The platform dialog starts where it was last left.
    QColor m_lastColour = Qt::black;
};
