/*
 * Shows the forum in a web view below a small toolbar, with a picture at the right edge until the
 * first load ends. The constructor builds the children, sizes the window and starts loading; after
 * that, button clicks arrive as string keys and drive the view's history and loading. Size changes
 * go through layOut, which reads the present sizes of the toolbar, picture and view, so all three
 * must exist before it runs.
 */
#include "web/frmbrowser.h"

#include "document/webprofile.h"
#include "platform/programfolder.h"
#include "platform/units.h"
#include "shell/mainwindow.h"
#include "web/forumaddress.h"
#include "web/forumlayout.h"

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QResizeEvent>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

int px(double twips) { return Units::twipsToPixels(twips); }

struct Button
{
    const char *key;
    const char *tooltip;
};

// Each key serves as icon file name, action text, object name and the string tbToolBar_ButtonClick
// compares, so a changed key needs its .ico file and its branch there changed too.
const Button kButtons[] = {
    {"Back", "One step back"},
    {"Forward", "Next Page"},
    {"Home", "Back to homepage"},
    {"Refresh", "Reload page"},
};

QString PictureFolder()
{
    return ProgramFolder::shippedDataPath() + QStringLiteral("/Browser/");
}

} // namespace

frmBrowser::frmBrowser(MainWindow *main)
    : QWidget(MainWindow::owner(main), Qt::Window)
{
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("Forum Browser"));
    // Closing unloads the window: the next opening starts on the forum page.
    setAttribute(Qt::WA_DeleteOnClose);

    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setIconSize(QSize(16, 16));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbToolBar->setFixedHeight(px(360));
    for (const Button &b : kButtons) {
        const QString key = QString::fromLatin1(b.key);
        QAction *action = tbToolBar->addAction(QIcon(PictureFolder() + key + QStringLiteral(".ico")), key);
        action->setObjectName(key);
        action->setData(key);
        action->setToolTip(QString::fromLatin1(b.tooltip));
    }
    connect(tbToolBar, &QToolBar::actionTriggered, this,
            [this](QAction *action) { tbToolBar_ButtonClick(action->data().toString()); });

    brwWebBrowser = new QWebEngineView(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    // The page is the view's child and is destroyed with it; the profile is only borrowed and must
    // outlive the page.
    brwWebBrowser->setPage(new QWebEnginePage(TarnelWebProfile(), brwWebBrowser));
    // The success flag is dropped: a failed load hides the picture as well.
    connect(brwWebBrowser, &QWebEngineView::loadFinished, this,
            [this](bool) { brwWebBrowser_DownloadComplete(); });

    // Shown until the first page has come in; every finished load hides it.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(px(360), px(360));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(QIcon(PictureFolder() + QStringLiteral("Picture.ico")).pixmap(16, 16));

    resize(px(9600), px(7200));
    brwWebBrowser->setGeometry(0, px(360), width(), height() - px(360));
    // A widget not yet shown gets its resize event only on showing, so the first layout is done by
    // hand.
    layOut();
    brwWebBrowser->load(ForumAddress());
}

void frmBrowser::tbToolBar_ButtonClick(const QString &key)
{
    if (key == QLatin1String("Back"))
        brwWebBrowser->back();
    else if (key == QLatin1String("Forward"))
        brwWebBrowser->forward();
    else if (key == QLatin1String("Home"))
        brwWebBrowser->load(ForumAddress());
    else if (key == QLatin1String("Refresh"))
        brwWebBrowser->reload();
}

void frmBrowser::brwWebBrowser_DownloadComplete()
{
    Image1->hide();
}

void frmBrowser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void frmBrowser::layOut()
{
    const ForumLayout l = LayOutForumWindow(size(), tbToolBar->height(), Image1->width(),
                                            brwWebBrowser->geometry());
    tbToolBar->setGeometry(0, 0, width(), tbToolBar->height());
    brwWebBrowser->setGeometry(l.browser);
    Image1->move(l.pictureLeft, 0);
    // The toolbar spans the full width, so the picture overlaps its right end and has to stay on
    // top.
    Image1->raise();
}
