// Background dialog: picks a picture from the shipped gallery or an own folder, previews it and puts it in the body tag.
#pragma once

#include "widgets/insertdialog.h"

#include <QList>

class BackgroundPreview;
class FButton;
class QLabel;
class QListWidget;
class QScrollBar;
class QTabWidget;
class QTimer;

class frmBackground : public InsertDialog
{
    Q_OBJECT
public:
    // preview: the pane to show the preview page in; nullptr for the web pane.
    explicit frmBackground(MainWindow *main, BackgroundPreview *preview = nullptr);
    ~frmBackground() override;

    void Timer1_Timer();           // fills the gallery once
    void SSTab2_Click();           // the own tab is filled anew each time it is turned to
    void FButton2_Click();         // picks the own folder
    void FillOwnFolder();
    // Sizes the folder row to its path, growing the tabs and window to hold it.
    void fitOwnFolder();
    void Image1_Click(int index);
    void Image2_Click(int index);
    void Command5_Click();         // OK

    // True while thumbnails of either tab are still being loaded.
    bool filling() const;
    // The gallery folder and the preview page, in the program folder.
    static QString GalleryFolder();
    static QString PreviewPage();

    BackgroundPreview *WebBrowser1;
    QTabWidget *SSTab2;
    QFrame *Py;
    QScrollBar *VScroll1;
    QWidget *SSTab1;
    QFrame *Shape1;
    QFrame *Picture1;
    QScrollBar *VScroll2;
    QWidget *Picture2;
    QFrame *Shape2;
    FButton *FButton2;
    QLabel *Label1;
    QListWidget *List1;
    QListWidget *List2;
    QLabel *L1;
    QLabel *L2;
    QPushButton *Command5;
    QPushButton *Command4;
    QTimer *Timer1;

    // Thumbnails of each tab; element i shows item i of List1 or List2.
    QList<QLabel *> Image1;
    QList<QLabel *> Image2;

private:
    struct Grid;
    void startFill(Grid &grid, const QString &folder);
    void loadNext(Grid &grid, int generation);
    void select(Grid &grid, int index);
    void preview(Grid &grid, int index);
    QLabel *makeImage(Grid &grid, int index);
    static QString picturePath(const QString &folder, const QString &name);

    Grid *m_gallery;
    Grid *m_own;
};
