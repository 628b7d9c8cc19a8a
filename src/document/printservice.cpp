#include "document/printservice.h"

#include "platform/prompts.h"

#include <QAbstractPrintDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {
PrintService *&installed()
{
    static PrintService *s = nullptr;
    return s;
}
} // namespace

bool PrintService::printDialog(QPrinter &printer, bool hasSelection, QString *file)
{
    file->clear();
    // Qt's print dialog tries the file name typed in it by opening that
    // file, following a link there (a dangling one makes a file where it
    // leads) before the program sees the name. So a print into a file is
    // named in the program's own save dialog, as every other file the
    // person names, and the printers' dialog offers printers only.
    if (!hasPrinters()) {
        const std::optional<QString> name = askFileName();
        if (!name)
            return false;
        *file = *name;
        printer.setPrintRange(hasSelection ? QPrinter::Selection : QPrinter::AllPages);
        return true;
    }
    QPrintDialog dlg(&printer, Prompts::parentWindow());
    dlg.setWindowTitle(QStringLiteral("Print"));
    QAbstractPrintDialog::PrintDialogOptions opts = dlg.options();
    opts.setFlag(QAbstractPrintDialog::PrintToFile, false);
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

bool PrintService::hasPrinters() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

std::optional<QString> PrintService::askFileName()
{
    FileDialogRequest req;
    req.title = QStringLiteral("Print to File");
    req.filter = QStringLiteral("PDF files (*.pdf);;All Files (*)");
    req.defaultSuffix = QStringLiteral("pdf");
    req.fileName = m_lastFile;
    const std::optional<QString> name = Prompts::instance().saveFile(req);
    if (!name || name->isEmpty())
        return std::nullopt;
    m_lastFile = *name;
    return name;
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
