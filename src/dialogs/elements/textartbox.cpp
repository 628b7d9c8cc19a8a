/*
 * A plain text editor that opens with a prompt and gives its text with the document's line breaks.
 */
#include "dialogs/elements/textartbox.h"

#include "document/insertroutines.h"

TextArtBox::TextArtBox(QWidget *parent)
    : QPlainTextEdit(prompt(), parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character.
    setTabChangesFocus(true);
}

QString TextArtBox::prompt()
{
    return QStringLiteral("Write your text here!");
}

QString TextArtBox::text() const
{
    // toPlainText separates lines with a bare LF, hence the conversion.
    return InsertText::ToCrLf(toPlainText());
}

void TextArtBox::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    // While the box still holds its prompt, typing replaces it.
    if (toPlainText() == prompt())
        selectAll();
}
