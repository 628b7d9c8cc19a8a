// The object the design page's own script reports to: edits with the page's HTML, the selection's format, the element under the pointer.
#pragma once

#include <QObject>
#include <QString>

class DesignBridge : public QObject
{
    Q_OBJECT
public:
    explicit DesignBridge(QObject *parent = nullptr) : QObject(parent) {}

public slots:
    // The page's whole HTML; edited is false for the report right after loading.
    void changed(const QString &html, bool edited) { emit htmlChanged(html, edited); }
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
    void htmlChanged(const QString &html, bool edited);
    void displayChanged(const QString &block, const QString &fontName, const QString &fontSize,
                        const QString &title);
    void hovered(const QString &tag, const QString &href);
    void mouseOver(const QString &title);
    void keyPressed(const QString &title);
};
