// The printer dialogs of the File menu (Print, Page Setup) behind one replaceable service, and the printer they share.
#pragma once

class QPrinter;

class PrintService
{
public:
    virtual ~PrintService() = default;
    // Shows the print dialog; the selection range is offered only when there
    // is a selection. False when the person cancelled.
    virtual bool printDialog(QPrinter &printer, bool hasSelection);
    // Shows the page set-up dialog; false when cancelled.
    virtual bool pageSetupDialog(QPrinter &printer);

    // The service in use; the real dialogs unless one was installed.
    static PrintService &instance();
    // Installs a service (tests); nullptr restores the real dialogs.
    static void install(PrintService *service);
    // The printer every print and page set-up of the program uses, so a
    // choice made in Page Setup holds for the next Print.
    static QPrinter &printer();
};
