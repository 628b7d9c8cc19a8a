// Line-number margin of the source editor: holds the numbers of the first fifty visible lines and paints them beside their lines.
#pragma once

#include <QLabel>

class CodeEditArea;

class LineNumberMargin : public QLabel
{
public:
    LineNumberMargin(CodeEditArea *edit, QWidget *parent);

    // Width that fits the line numbers.
    int wantedWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CodeEditArea *m_edit;
};
