// The object the design page's own script reports to: that an edit changed it, its HTML once loaded, the selection's format, the element under the pointer.
#pragma once

#include <QObject>
#include <QString>

class DesignBridge : public QObject
{
    Q_OBJECT
public:
    explicit DesignBridge(QObject *parent = nullptr) : QObject(parent) {}

public slots:
    // The page's whole HTML, once, right after it was loaded.
    void loaded(const QString &html) { emit pageLoaded(html); }
    // An edit changed the page: how many edits it has had since it was
    // loaded. Only the count: the HTML is read when it is asked for.
    void changed(int count) { emit pageChanged(count); }
    // The selection moved or the display changed.
    void display(const QString &block, const QString &fontName, const QString &fontSize,
                 const QString &title)
    {
        emit displayChanged(block, fontName, fontSize, title);
    }
    // The element under the pointer changed: its tag name and, for a link, its href.
    void hover(const QString &tag, const QString &href) { emit hovered(tag, href); }
    void over(const QString &title) { emit mouseOver(title); }
    void keypress(const QString &title) { emit keyPressed(title); }

signals:
    void pageLoaded(const QString &html);
    void pageChanged(int count);
    void displayChanged(const QString &block, const QString &fontName, const QString &fontSize,
                        const QString &title);
    void hovered(const QString &tag, const QString &href);
    void mouseOver(const QString &title);
    void keyPressed(const QString &title);
};
