// The printer dialogs of the File menu (Print, Page Setup) behind one replaceable service, and the printer they share.
#pragma once

#include <QString>

#include <optional>

class QPrinter;

class PrintService
{
public:
    virtual ~PrintService() = default;
    // Shows the print dialog; the selection range is offered only when there
    // is a selection. False when the person cancelled. A print into a file
    // sets *file to the name the person gave it (left empty for a print onto
    // a printer); the printer itself is never given that name.
    virtual bool printDialog(QPrinter &printer, bool hasSelection, QString *file);
    // Shows the page set-up dialog; false when cancelled.
    virtual bool pageSetupDialog(QPrinter &printer);

    // The service in use; the real dialogs unless one was installed.
    static PrintService &instance();
    // Installs a service (tests); nullptr restores the real dialogs.
    static void install(PrintService *service);
    // The printer every print and page set-up of the program uses, so a
    // choice made in Page Setup holds for the next Print.
    static QPrinter &printer();

protected:
    // Whether any printer is set up; the printers' dialog is shown only then.
    virtual bool hasPrinters() const;
    // The file a print goes into, asked in the program's save dialog; none
    // when the person cancelled.
    std::optional<QString> askFileName();

private:
    // The name the last print into a file went to, offered again.
    QString m_lastFile;
};
