/*
 * Carries a checker's calls to the main window's widgets: text and caption come from the active
 * document, tags from List4, and result lines go to List5. The only state kept is the window
 * reference, so a call that finds no active document returns nothing or does nothing. The progress
 * bar is shared through the widget tree, by object name, between setProgress, which makes it, and
 * endProgress, which hides it.
 */
#include "tools/mainwindowchecks.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

MainWindowChecks::MainWindowChecks(MainWindow &main)
    : m(main)
{
}

std::optional<QString> MainWindowChecks::text()
{
    // An empty optional means no document is active; an open but empty document still gives a
    // value.
    frmDocument *doc = m.ActiveForm();
    return doc ? std::optional<QString>(doc->rtfText->Text()) : std::nullopt;
}

std::optional<QString> MainWindowChecks::caption()
{
    frmDocument *doc = m.ActiveForm();
    return doc ? std::optional<QString>(doc->Caption()) : std::nullopt;
}

int MainWindowChecks::tagCount()
{
    return m.List4->count();
}

QString MainWindowChecks::tag(int index)
{
    const QListWidgetItem *item = m.List4->item(index);
    // QListWidget returns null for an index out of range, which becomes an empty string here.
    return item ? item->text() : QString();
}

QString MainWindowChecks::buttonCaption()
{
    return m.Command3->text();
}

void MainWindowChecks::setButtonCaption(const QString &caption)
{
    m.Command3->setText(caption);
}

void MainWindowChecks::clearLines()
{
    m.List5->clear();
}

void MainWindowChecks::addLine(const QString &line)
{
    m.List5->addItem(line);
}

void MainWindowChecks::setCaret(qsizetype offset)
{
    if (frmDocument *doc = m.ActiveForm())
        doc->rtfText->setSelStart(qMax<qsizetype>(offset, 0));
}

void MainWindowChecks::focusEditor()
{
    if (frmDocument *doc = m.ActiveForm())
        doc->rtfText->SetFocus();
}

void MainWindowChecks::pumpEvents()
{
    QCoreApplication::processEvents();
}

void MainWindowChecks::setProgress(double maximum, double value)
{
    QProgressBar *bar = progressBar();
    // Hundredths, so the fractional steps of the tag-list check show.
    const int top = qMax(0, int(maximum * 100));
    bar->setRange(0, top);
    // QProgressBar ignores a value outside its range, so it is clamped first: maximum 2.5 and
    // value 3 give range 0 to 250 and value 250.
    bar->setValue(qBound(0, int(value * 100), top));
    bar->show();
}

void MainWindowChecks::endProgress()
{
    // Looked up rather than made, so ending without any progress shown does nothing.
    if (auto *bar = m.Command3->parentWidget()->findChild<QProgressBar *>("CheckProgress"))
        bar->hide();
}

void MainWindowChecks::setHourglass(bool on)
{
    // Override cursors stack, so each call with true needs its own call with false.
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

QProgressBar *MainWindowChecks::progressBar()
{
    QWidget *layer = m.Command3->parentWidget();
    auto *bar = layer->findChild<QProgressBar *>("CheckProgress");
    if (!bar) {
        bar = new QProgressBar(layer);
        bar->setObjectName("CheckProgress");
        bar->setTextVisible(false);
    }
    // Placed afresh on each call, so the bar follows a moved button or resized layer.
    const QRect button = m.Command3->geometry();
    const int left = button.right() + 6;
    bar->setGeometry(left, button.top(), qMax(20, layer->width() - left - 6), button.height());
    return bar;
}
