// The Background dialog's preview pane: shows the preview page; the plain pane only remembers it, the web pane loads it without scripts.
#pragma once

#include <QFrame>
#include <QString>

class QWebEngineView;

class BackgroundPreview : public QFrame
{
    Q_OBJECT
public:
    explicit BackgroundPreview(QWidget *parent = nullptr);

    // Shows the page file; the plain pane shows nothing.
    virtual void showPage(const QString &file);
    // The page last shown, empty before the first.
    QString shownPage() const { return m_page; }

private:
    QString m_page;
};

// The pane the dialog uses in the program: a browser view on the program's
// web profile with JavaScript off, reading the page through the program's
// page scheme at a host of its own, as the preview reads a document.
class WebBackgroundPreview : public BackgroundPreview
{
    Q_OBJECT
public:
    explicit WebBackgroundPreview(QWidget *parent = nullptr);
    void showPage(const QString &file) override;

    QWebEngineView *view() const { return m_view; }

private:
    QWebEngineView *m_view;
    QString m_host;
};
