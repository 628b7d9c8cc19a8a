// Picture that acts as a button in the global search window: it reports the press and the release of any mouse button.
#pragma once

#include <QLabel>

class GlobalSearchPicture : public QLabel
{
    Q_OBJECT
public:
    explicit GlobalSearchPicture(const QString &name, const QString &toolTip, QWidget *parent = nullptr);

signals:
    void MouseDown();
    void MouseUp();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
