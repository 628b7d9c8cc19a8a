// The toolbox's clipboard layer: a history of every text copied to the clipboard, to copy again, insert, save and load.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QTimer;
class frmMain;

// Handlers of the history list `List8`, the label buttons `Button1(0)` to
// `Button1(3)`, the menu items `SaveClipboard` and `LoadClipboard` and the
// monitor `Timer1`, which reads the clipboard every second.
class ClipboardLayer : public QObject
{
    Q_OBJECT
public:
    explicit ClipboardLayer(frmMain *main);

    // The text of the entry last put on the clipboard or inserted from the
    // history: the monitor never adds it again.
    QString LastClipboardPick;
    QTimer *Timer1;

    void Timer1_Timer();
    void List8_Click();
    void List8_DblClick();
    void Button1_Click(int index);
    void SaveClipboard_Click();
    void LoadClipboard_Click();

    // The entries, newest (entry 0) first.
    QStringList entries() const;
    QString entry(int index) const;
    // Puts a text in front of the history, with the document picture when it
    // came from the clipboard.
    void addEntry(const QString &text, bool picture);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int selectedRow() const;
    frmMain *m;
};
