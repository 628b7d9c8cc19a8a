#include "platform/printedfile.h"

#include "platform/scratchfolder.h"
#include "platform/textfile.h"

#include <QDir>
#include <QPrinter>

bool PrintedFile::print(QPrinter &printer, const ChosenName &name, const std::function<void()> &paint,
                        QString *error)
{
    // Made afresh for this print, readable and writable by this user alone
    // (and the administrator): nobody else can put a link where the printer
    // writes. Let go of with all it holds when the print is done.
    // In the temporary folder, not the small memory the session shares: a
    // print is as large as the page makes it.
    const ScratchFolder::Holds holds = ScratchFolder::Holds::PageSizedFiles;
    ScratchFolder scratch(QStringLiteral("print"), holds);
    if (!scratch.isValid()) {
        if (error)
            *error = QStringLiteral("No folder could be made for the print in %1.").arg(ScratchFolder::Place(holds));
        return false;
    }
    const QString made = scratch.filePath(QStringLiteral("print.pdf"));
    const QString named = printer.outputFileName();
    const QPrinter::OutputFormat format = printer.outputFormat();
    printer.setOutputFileName(made);
    paint();
    // The name first: a name ending in ".pdf" chooses the format itself.
    printer.setOutputFileName(named);
    printer.setOutputFormat(format);

    QString why;
    const std::optional<FileBytes> pdf = TextFile::readPlain(made, ReadBound::Printed, &why);
    if (!pdf || pdf->bytes.isEmpty()) {
        // The person's file is never replaced by nothing.
        if (error)
            *error = QStringLiteral("The printer made no file%1.").arg(why.isEmpty() ? QString() : QStringLiteral(": ") + why);
        return false;
    }
    return name.writeWhole(pdf->bytes, error);
}
