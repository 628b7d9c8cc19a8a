// System information window: what the operating system and the Qt libraries say about the computer the program runs on.
#pragma once

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QPushButton;
class QTreeWidget;

class frmSysInfo : public QDialog
{
    Q_OBJECT
public:
    explicit frmSysInfo(QWidget *parent = nullptr);

    // Name and value of every line the window shows, in order.
    static QList<QPair<QString, QString>> SystemInfoLines();
    // The lines as text, one "name: value" a line, for the clipboard.
    static QString SystemInfoText();

    QTreeWidget *lstInfo;
    QPushButton *cmdCopy;
    QPushButton *cmdOK;
};
