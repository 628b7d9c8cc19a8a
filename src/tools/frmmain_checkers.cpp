// The built-in checkers wired to the main window: the active document, the toolbox tag list and the Error Checker layer.
#include "app/frmmain.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "tools/builtincheckers.h"

#include <QApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

// Gives the checks their access to the window through CheckerHost, so they need not know its
// widgets. It holds nothing but the window pointer, and each check makes its own on the stack.
class MainWindowChecks : public CheckerHost
{
public:
    explicit MainWindowChecks(frmMain *main)
        : m(main)
    {
    }

    // The document is looked up at every use: the event pump may close it.
    std::optional<QString> text() override
    {
        frmDocument *doc = m->ActiveForm();
        // No value means no document is open, which differs from an open document with empty text.
        return doc ? std::optional<QString>(doc->rtfText->Text()) : std::nullopt;
    }
    std::optional<QString> caption() override
    {
        frmDocument *doc = m->ActiveForm();
        return doc ? std::optional<QString>(doc->Caption()) : std::nullopt;
    }
    int tagCount() override { return m->List4->count(); }
    QString tag(int index) override
    {
        const QListWidgetItem *item = m->List4->item(index);
        // An index outside the list gives a null item and so an empty tag.
        return item ? item->text() : QString();
    }
    QString buttonCaption() override { return m->Command3->text(); }
    void setButtonCaption(const QString &caption) override { m->Command3->setText(caption); }
    void clearLines() override { m->List5->clear(); }
    void addLine(const QString &line) override { m->List5->addItem(line); }
    void setCaret(qsizetype offset) override
    {
        // A negative offset puts the caret at the start; without a document the call does nothing.
        if (frmDocument *doc = m->ActiveForm())
            doc->rtfText->setSelStart(qMax<qsizetype>(offset, 0));
    }
    void focusEditor() override
    {
        if (frmDocument *doc = m->ActiveForm())
            doc->rtfText->SetFocus();
    }
    void pumpEvents() override { QCoreApplication::processEvents(); }
    void setProgress(double maximum, double value) override
    {
        QProgressBar *bar = progressBar();
        // Hundredths, so the fractional steps of the tag-list check show.
        const int top = qMax(0, int(maximum * 100));
        // A maximum of 2.5 with a value of 1.25 gives a range of 0 to 250 and a position of 125.
        // The top is kept from going negative because qBound needs its lower limit not to exceed
        // the upper.
        bar->setRange(0, top);
        bar->setValue(qBound(0, int(value * 100), top));
        bar->show();
    }
    void endProgress() override
    {
        // Looks the bar up without making one, so ending progress that never began is harmless.
        // The bar is hidden, not deleted, and serves the next check.
        if (auto *bar = m->Command3->parentWidget()->findChild<QProgressBar *>("CheckProgress"))
            bar->hide();
    }
    // Qt stacks override cursors, so each call with true needs one with false, or the wait cursor
    // stays.
    void setHourglass(bool on) override
    {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }

private:
    // Beside the Check! button on the Error Checker layer, made on first use.
    QProgressBar *progressBar()
    {
        QWidget *layer = m->Command3->parentWidget();
        // Found by name, since the bar belongs to the layer and outlives this host.
        auto *bar = layer->findChild<QProgressBar *>("CheckProgress");
        if (!bar) {
            bar = new QProgressBar(layer);
            bar->setObjectName("CheckProgress");
            bar->setTextVisible(false);
        }
        // Placed anew at each progress call, so it follows the button and the layer's width. With
        // the button's right edge at 100 and a layer 300 wide, it starts at 106 and is 188 wide.
        const QRect button = m->Command3->geometry();
        const int left = button.right() + 6;
        bar->setGeometry(left, button.top(), qMax(20, layer->width() - left - 6), button.height());
        return bar;
    }

    frmMain *m;
};

} // namespace

void frmMain::ErrorChecking()
{
    MainWindowChecks host(this);
    RunErrorChecking(host);
}

void frmMain::ErrorCheck()
{
    // A fresh host still finds the progress bar an earlier check left on the layer.
    MainWindowChecks host(this);
    RunErrorCheck(host);
}

QString frmMain::GetTag(QString tag)
{
    return GetTagName(tag);
}
