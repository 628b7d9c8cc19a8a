// Splash window shown while the main window loads: progress text and version.
#pragma once

#include <QWidget>

class QLabel;

class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);

    // "Version 2.1  built 1168"
    static QString VersionText();
    void setProgress(const QString &text);
    QString progress() const;

    QLabel *Label2;
    QLabel *lblVersion;
};
