// Check for updates window: compares the published version with the running one and downloads the new release archive.
#pragma once

#include "web/updatecheck.h"
#include "widgets/insertdialog.h"

class IntervalTimer;
class QFrame;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class TransferClient;

class frmCheckUpdates : public InsertDialog
{
    Q_OBJECT
public:
    explicit frmCheckUpdates(MainWindow *main);

    void Command1_Click(); // Close
    void Command2_Click(); // Check Now / Download Now!
    void Inet1_StateChanged(int State);
    void Text1_Change();
    void Timer1_Timer();

    // The busy picture's place and width, in twips.
    const UpdateCheck::Coin &coin() const { return m_coin; }
    // True while a fetch or a download waits.
    bool busy() const { return m_busy; }

    QListWidget *List1;
    QLabel *Image1;
    QPushButton *Command2;
    QPushButton *Command1;
    QPlainTextEdit *Text1;
    TransferClient *Inet1;
    IntervalTimer *Timer1;
    QFrame *Line3;
    QFrame *Line4;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void check();
    void download();
    void addLine(const QString &text);
    void placeImage();
    void downloadProgress(qint64 received, qint64 total);

    UpdateCheck::Coin m_coin;
    QString m_fetched;
    bool m_busy = false;
    bool m_closing = false;
    bool m_downloading = false;
    int m_progressStep = -1;
};
