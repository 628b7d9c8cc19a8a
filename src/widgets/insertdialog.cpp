/*
 * Base for dialogs that share a frame, a button column and their own handling of Enter and Escape.
 * A dialog makes its buttons, hands them to layOut and then fixes its size, because fixClientSize
 * measures the finished layout. The main window may be null, and the methods that use it check for
 * that.
 */
#include "widgets/insertdialog.h"

#include "platform/units.h"
#include "shell/mainwindow.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

InsertDialog::InsertDialog(MainWindow *main, const char *name, const QString &caption)
    : QDialog(MainWindow::owner(main), Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                        | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_main(main)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    // Closing deletes the dialog, so it must be made with new and not be used after it closes.
    setAttribute(Qt::WA_DeleteOnClose);
}

int InsertDialog::px(double twips)
{
    return Units::twipsToPixels(twips);
}

QPushButton *InsertDialog::makeButton(const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

void InsertDialog::layOut(QLayout *fields, const QList<QPushButton *> &buttons, QFrame *separator,
                          double marginTwips)
{
    auto *column = new QVBoxLayout;
    for (QPushButton *b : buttons)
        column->addWidget(b);
    // The stretch keeps the buttons at the top of their column.
    column->addStretch();

    auto *row = new QHBoxLayout(this);
    const int m = px(marginTwips);
    row->setContentsMargins(m, m, m, m);
    row->addLayout(fields, 1);
    if (separator)
        row->addWidget(separator);
    row->addLayout(column);
}

// Remembers the button for keyPressEvent, which does the pressing on Enter itself.
void InsertDialog::setDefaultButton(QPushButton *button)
{
    m_default = button;
    button->setDefault(true);
}

void InsertDialog::fixClientSize(double widthTwips, double heightTwips)
{
    const QSize hint = sizeHint();
    setFixedSize(qMax(px(widthTwips), hint.width()), qMax(px(heightTwips), hint.height()));
    const QScreen *screen = m_main ? m_main->widget()->screen() : QGuiApplication::primaryScreen();
    // The size is already fixed here, so rect() is final: on a free area of 1920 x 1040 at 0,0, a
    // 400 x 300 dialog goes to 760,370.
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

// Null without a main window, so callers must check the result.
frmDocument *InsertDialog::activeDocument() const
{
    return m_main ? m_main->ActiveForm() : nullptr;
}

void InsertDialog::showHelp(const QString &keyword) const
{
    if (m_main)
        m_main->ShowHelpKeyword(keyword);
}

void InsertDialog::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        // On another button Enter presses nothing: OK must not go off while
        // the person stands on Cancel, and that button takes Space.
        if (auto *focused = qobject_cast<QPushButton *>(focusWidget()); focused && focused != m_default)
            return;
        // A hidden or disabled default button is not pressed, yet Enter still counts as handled
        // and never reaches QDialog.
        if (m_default && m_default->isVisible() && m_default->isEnabled())
            m_default->click();
        return;
    }
    // Escape closes nothing: Cancel and the close box are the ways out.
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
