// The note a view shows over its page while the page does not answer or was stopped, with the button that loads it again in a new renderer.
#pragma once

#include "document/pagewatch.h"

#include <QFrame>

class QLabel;
class QPushButton;

class PageNote : public QFrame
{
    Q_OBJECT
public:
    explicit PageNote(QWidget *parent);

    // Shows what watch says across the top of the parent while its page
    // does not answer or was stopped, and hides once it answers again.
    void follow(PageWatch *watch);

signals:
    // The person asked for the page again.
    void reload();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFor(const PageWatch *watch);
    void place();

    QLabel *m_text;
    QPushButton *m_reload;
};
