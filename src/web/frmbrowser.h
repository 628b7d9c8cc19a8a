// Forum browser: a small web browser on the product's forum with back, forward, home and reload.
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QToolBar;
class QWebEngineView;
class MainWindow;

class frmBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit frmBrowser(MainWindow *main);

    // Acts on the key of a toolbar button: "Back", "Forward", "Home" or
    // "Refresh"; any other key does nothing.
    void tbToolBar_ButtonClick(const QString &key);
    void brwWebBrowser_DownloadComplete();

    QToolBar *tbToolBar;
    QWebEngineView *brwWebBrowser;
    QLabel *Image1;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layOut();
};
