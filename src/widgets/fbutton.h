// Picture button: shows one picture while up, another while held down, and reports a click on release.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

class FButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QPixmap Picture1 READ Picture1 WRITE setPicture1)
    Q_PROPERTY(QPixmap Picture2 READ Picture2 WRITE setPicture2)
public:
    explicit FButton(QWidget *parent = nullptr);

    QPixmap Picture1() const;
    void setPicture1(const QPixmap &p);
    QPixmap Picture2() const;
    void setPicture2(const QPixmap &p);

    // Always 255 x 255 twips.
    static int sidePixels();

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *Image1;
    QLabel *Image2;
};
