// Line-oriented helper around a text box: line queries, line delete and select, kept indentation and tab stops.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QPlainTextEdit;

// Positions are 0-based and count a line break as two characters (CR LF),
// as the source editor's do; line numbers are 0-based.
class CRtfEx : public QObject
{
public:
    explicit CRtfEx(QObject *parent = nullptr);

    // Enter starts the new line with the current line's indentation.
    bool KeepIndent() const { return m_keepIndent; }
    void setKeepIndent(bool v) { m_keepIndent = v; }
    // The indentation unit; setting keeps the first character of a non-empty text.
    QString TabChar() const { return m_tabChar; }
    void setTabChar(const QString &v);
    // Tab width used while TabChar is a single blank.
    int TabLen() const { return m_tabLen; }
    void setTabLen(int v) { m_tabLen = v; }

    qsizetype LineLen(qsizetype position) const;
    int GetLineFromChar(qsizetype position) const;
    int LineCount() const;
    int TopLine() const;
    bool CanUndo() const;
    // Position of the line's first character; 0 for a line that does not exist.
    qsizetype GetCharFromLine(int line) const;
    // The line's text without its break; empty for a line that does not exist.
    QString GetLine(int line) const;
    void Undo();
    // Removes the line and the line break after it (the last line: its text
    // only); the caret goes to where the line started.
    void DelLine(int line);
    void SelectLine(int line);
    bool IsDirty() const;
    void setIsDirty(int v);
    QPlainTextEdit *Textbox() const { return m_box; }
    void setTextbox(QPlainTextEdit *box);
    // The caret's column.
    qsizetype ColPosition() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool lineExists(int line) const;

    QPointer<QPlainTextEdit> m_box;
    bool m_keepIndent = false;
    QString m_tabChar = QStringLiteral("    ");
    int m_tabLen = 4;
};
