// Preview line of the horizontal rule dialog: a horizontal line drawn with a border width and a colour.
#pragma once

#include <QColor>
#include <QWidget>

class PreviewLine : public QWidget
{
    Q_OBJECT
public:
    explicit PreviewLine(QWidget *parent = nullptr);

    int BorderWidth() const { return m_width; }
    // False (width unchanged) for a width a line cannot take.
    bool setBorderWidth(int width);
    QColor BorderColor() const { return m_color; }
    void setBorderColor(const QColor &color);

    // The widest line drawn.
    static constexpr int MaxBorderWidth = 8192;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_width = 1;
    QColor m_color = Qt::black;
};
