// The frameset preview's splitter bar: a thin black label that reports the mouse pressed, moved and released on it.
#pragma once

#include <QLabel>

class FrameSplitter : public QLabel
{
    Q_OBJECT
public:
    explicit FrameSplitter(QWidget *parent = nullptr);

signals:
    // x and y: the pointer's position relative to the bar.
    void MouseDown();
    void MouseMove(int x, int y);
    void MouseUp();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
