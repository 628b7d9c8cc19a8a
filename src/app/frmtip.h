// Tip of the day window: one short tip at a time, the next one at every showing.
#pragma once

#include <QDialog>
#include <QByteArrayView>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

class frmTip : public QDialog
{
    Q_OBJECT
public:
    // Loading writes the tips file afresh, reads it back and shows the tip
    // after the one shown last. With tips at start-up turned off the window
    // closes itself here: closedAtLoad() tells, and it must not be shown.
    explicit frmTip(QWidget *parent = nullptr);
    ~frmTip() override;

    bool closedAtLoad() const { return m_closedAtLoad; }

    // Appends the lines of the file to the tips and moves to the next tip;
    // false when the path is empty or names no file.
    bool LoadTips(const QString &path);
    // The tips a tips file holds: its Windows-1252 lines, broken at CR LF,
    // LF or CR; the break after the last line opens no further tip.
    static QStringList TipLines(QByteArrayView bytes);
    // Shows tip number CurrentTip when there are tips.
    void DisplayCurrentTip();

    int CurrentTip() const { return m_currentTip; }
    const QStringList &tips() const { return m_tips; }

    // The number of the tip after current among count tips: after the last,
    // and from any number that names no tip, the round starts again at the
    // second tip (the first one greets a new user only).
    static int NextTip(int current, int count);

    // The tips written into TIPS.TXT, in order.
    static const QStringList &BuiltInTips();
    // TIPS.TXT in the program folder.
    static QString TipsFilePath();
    // Writes the tips as Windows-1252 lines ended by CR LF; false on failure.
    static bool WriteTipsFile(const QString &path);

    QLabel *Image1;
    QLabel *Label1;
    QLabel *lblTipText;
    class QScrollArea *tipArea;
    QLabel *Label3;
    QCheckBox *chkLoadTipsAtStartup;
    QPushButton *Command1;
    QPushButton *Command2;

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void DoNextTip();

    QStringList m_tips;
    int m_currentTip = 0;
    bool m_closedAtLoad = false;
    bool m_unloaded = false;
};
