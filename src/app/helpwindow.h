// The help viewer: a window over one help collection with contents, keyword index, full-text search and the page itself.
#pragma once

#include <QMainWindow>
#include <QUrl>

class QHelpEngine;
class QLineEdit;
class QTabWidget;
class QTextBrowser;

class HelpWindow : public QMainWindow
{
    Q_OBJECT
public:
    // The collection is opened read-only apart from the search index, which
    // the search engine keeps beside it.
    explicit HelpWindow(const QString &collectionFile, QWidget *parent = nullptr);
    ~HelpWindow() override;

    QString collectionFile() const { return m_collection; }
    QHelpEngine *engine() const { return m_engine; }

    // Path of the first compressed help file the collection names that does
    // not exist (empty when every one is there); an empty collection gives
    // the collection's own path.
    QString missingDocumentation() const;

    // The first page of the book.
    QUrl defaultTopic() const;
    // The first page whose index keyword matches, without regard to case; an
    // empty URL when the index lacks the keyword.
    QUrl keywordTopic(const QString &keyword) const;
    // A page by its path inside the book ("htmlreference.html"), or a full
    // qthelp URL; empty when the book has no such page.
    QUrl topicUrl(const QString &path) const;

    void showTopic(const QUrl &url);
    void showContents();
    void showIndex();
    void showSearch(const QString &text = QString());

    QUrl currentUrl() const;
    // "Contents", "Index" or "Search": the navigation tab in front.
    QString currentTab() const;

private:
    void buildWindow();
    void indexFilterChanged(const QString &text);

    QString m_collection;
    QHelpEngine *m_engine = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_indexFilter = nullptr;
    QTextBrowser *m_browser = nullptr;
    bool m_indexed = false;
};
