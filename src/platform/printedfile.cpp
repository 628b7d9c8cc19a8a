#include "platform/printedfile.h"

#include "platform/scratchfolder.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// A PDF is whole only when its writer got to the end: the last thing it
// writes is the trailer's "%%EOF", which only white space may follow. A
// writer that ran out of room stops wherever the room ended, and says nothing.
bool IsWholePdf(const QByteArray &bytes)
{
    // The white space of a PDF.
    static constexpr char white[] = {'\0', '\t', '\n', '\f', '\r', ' '};
    qsizetype end = bytes.size();
    while (end > 0 && std::memchr(white, bytes.at(end - 1), sizeof white) != nullptr)
        --end;
    static const QByteArray trailer("%%EOF");
    return end >= trailer.size() && bytes.mid(end - trailer.size(), trailer.size()) == trailer;
}

QString SystemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Why the printer's file at made, size bytes long, stopped short, as far as
// it can be told afterwards: the printer's writer keeps the error it met.
QString WhyNotWhole(const QString &made, qint64 size)
{
    // As large as this process may make a file.
    rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) >= limit.rlim_cur)
        return QStringLiteral("The printed file is not whole: %1.").arg(SystemError(EFBIG));
    // Its folder has no room left (the administrator may fill the blocks the
    // others may not).
    const QString folder = QFileInfo(made).path();
    struct statvfs fs;
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) == 0
        && (::geteuid() == 0 ? fs.f_bfree : fs.f_bavail) == 0)
        return QStringLiteral("The printed file is not whole: %1 in %2.").arg(SystemError(ENOSPC), folder);
    return QStringLiteral("The printed file is not whole.");
}

} // namespace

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
    // Where the printer knows it failed (its file could not be opened, the
    // print was stopped), it says so; a write that ran out of room it does not.
    const bool failed = printer.printerState() == QPrinter::Error;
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
    // A print cut short is never written over the person's file as if done.
    if (failed || !IsWholePdf(pdf->bytes)) {
        if (error)
            *error = failed && IsWholePdf(pdf->bytes) ? QStringLiteral("The printer stopped with an error.")
                                                     : WhyNotWhole(made, pdf->bytes.size());
        return false;
    }
    return name.writeWhole(pdf->bytes, error);
}
