#include "document/printservice.h"

#include "platform/prompts.h"

#include <QAbstractPrintDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace {
PrintService *&installed()
{
    static PrintService *s = nullptr;
    return s;
}
} // namespace

bool PrintService::printDialog(QPrinter &printer, bool hasSelection)
{
    QPrintDialog dlg(&printer, Prompts::parentWindow());
    dlg.setWindowTitle(QStringLiteral("Print"));
    QAbstractPrintDialog::PrintDialogOptions opts = dlg.options();
    opts.setFlag(QAbstractPrintDialog::PrintPageRange, false);
    opts.setFlag(QAbstractPrintDialog::PrintSelection, hasSelection);
    dlg.setOptions(opts);
    printer.setPrintRange(hasSelection ? QPrinter::Selection : QPrinter::AllPages);
    return dlg.exec() == QDialog::Accepted;
}

bool PrintService::pageSetupDialog(QPrinter &printer)
{
    QPageSetupDialog dlg(&printer, Prompts::parentWindow());
    dlg.setWindowTitle(QStringLiteral("Page Setup"));
    return dlg.exec() == QDialog::Accepted;
}

PrintService &PrintService::instance()
{
    static PrintService real;
    return installed() ? *installed() : real;
}

void PrintService::install(PrintService *service)
{
    installed() = service;
}

QPrinter &PrintService::printer()
{
    // Never destroyed: a printer must not outlive the application's own teardown.
    static QPrinter *p = new QPrinter(QPrinter::HighResolution);
    return *p;
}
