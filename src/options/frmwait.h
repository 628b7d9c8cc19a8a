// Progress window shown while the Options dialog reads its settings for the first time.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

class frmWait : public QDialog
{
    Q_OBJECT
public:
    explicit frmWait(QWidget *owner);

    QLabel *Label1;
    QProgressBar *Pr;
};
