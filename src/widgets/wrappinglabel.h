// A label whose text wraps at blanks and, where a word is longer than a line (a folder path, an
// address), inside the word, so that the whole text shows at the label's width.
#pragma once

#include <QLabel>

class WrappingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WrappingLabel(const QString &text, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
