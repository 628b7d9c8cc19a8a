// Print dialog stand-ins: every print goes into a file, as on a machine where no printer is set up.
#pragma once

#include "document/printservice.h"

#include <QPrinter>
#include <QString>

// Installed for its lifetime: the print dialog answers at once, as if the
// person had typed file as the name to print into.
class PdfPrintService : public PrintService
{
public:
    explicit PdfPrintService(const QString &file) : m_file(file) { PrintService::install(this); }
    ~PdfPrintService() override { PrintService::install(nullptr); }
    PdfPrintService(const PdfPrintService &) = delete;
    PdfPrintService &operator=(const PdfPrintService &) = delete;

    bool printDialog(QPrinter &printer, bool hasSelection, QString *file) override
    {
        offeredSelection = hasSelection;
        ++shown;
        *file = m_file;
        printer.setPrintRange(hasSelection ? QPrinter::Selection : QPrinter::AllPages);
        return accept;
    }
    bool pageSetupDialog(QPrinter &) override
    {
        ++shown;
        return accept;
    }

    bool accept = true;
    bool offeredSelection = false;
    int shown = 0;

private:
    QString m_file;
};

// The real print dialog of a machine without printers, installed for its
// lifetime: the file is asked in the program's save dialog (the prompt
// service answers it).
class NoPrinterService : public PrintService
{
public:
    NoPrinterService() { PrintService::install(this); }
    ~NoPrinterService() override { PrintService::install(nullptr); }
    NoPrinterService(const NoPrinterService &) = delete;
    NoPrinterService &operator=(const NoPrinterService &) = delete;

protected:
    bool hasPrinters() const override { return false; }
};
