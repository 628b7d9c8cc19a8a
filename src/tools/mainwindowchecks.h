// The built-in checkers' view of the main window: the active document, the toolbox tag list and the Error Checker layer.
#pragma once

#include "tools/builtincheckers.h"

class MainWindow;
class QProgressBar;

class MainWindowChecks : public CheckerHost
{
public:
    explicit MainWindowChecks(MainWindow &main);

    // The document is looked up at every use: the event pump may close it.
    std::optional<QString> text() override;
    std::optional<QString> caption() override;
    int tagCount() override;
    QString tag(int index) override;
    QString buttonCaption() override;
    void setButtonCaption(const QString &caption) override;
    void clearLines() override;
    void addLine(const QString &line) override;
    void setCaret(qsizetype offset) override;
    void focusEditor() override;
    void pumpEvents() override;
    void setProgress(double maximum, double value) override;
    void endProgress() override;
    void setHourglass(bool on) override;

private:
    // Beside the Check! button on the Error Checker layer, made on first use.
    QProgressBar *progressBar();

    MainWindow &m;
};
