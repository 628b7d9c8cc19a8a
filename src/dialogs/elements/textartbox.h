// The text box of the text art dialogs: multi-line, starts with a prompt that is selected whole when the box takes the focus.
#pragma once

#include <QPlainTextEdit>

class TextArtBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextArtBox(QWidget *parent = nullptr);

    // The text with CR LF line breaks, as the document counts them.
    QString text() const;

    static QString prompt();

protected:
    void focusInEvent(QFocusEvent *event) override;
};
