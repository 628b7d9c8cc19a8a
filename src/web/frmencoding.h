// Character-set chooser: picks the character-set name the editor uses.
#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class MainWindow;

class frmEncoding : public QWidget
{
    Q_OBJECT
public:
    explicit frmEncoding(MainWindow *main);

    // The names offered, in the order the list shows them.
    static QStringList names();

    void List1_Click();
    // Stores the name, hands it to the active document's editor and unloads.
    void Label1_Click();

    QLineEdit *Text1;
    QListWidget *List1;
    QLabel *Label1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindow *m_main;
};
