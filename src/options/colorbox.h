// A box that shows one colour value as its background (the colour boxes of the Options dialog).
#pragma once

#include <QLabel>

class ColorBox : public QLabel
{
    Q_OBJECT
public:
    explicit ColorBox(QWidget *parent = nullptr);

    // A colour value: red + 256 green + 65536 blue, or a system colour.
    quint32 BackColor() const { return m_value; }
    void setBackColor(quint32 value);

private:
    quint32 m_value = 0xFFFFFF;
};
