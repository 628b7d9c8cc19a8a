/*
 * Turns each request into a modal Qt dialog and its outcome into a MsgResult or an optional that
 * is empty on cancel. The parent window and the fallback start folder are read from Prompts'
 * statics when a call is made. Opening one file and opening several share runOpen; both it and
 * saveFile go through prepare before the dialog is shown. There the ProgramFiles proxy may be put
 * between the dialog's file model and its view, to widen a single filter entry.
 */
#include "platform/qtprompts.h"

#include "platform/settingsstore.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSortFilterProxyModel>

namespace {
QString captionOr(const QString &title)
{
    return title.isEmpty() ? AppTitle() : title;
}

// While the program filter is chosen: folders, the files its patterns match
// and every file the system can run; with any other filter, what it matches.
class ProgramFiles : public QSortFilterProxyModel
{
public:
    // The converted wildcard is anchored, so "*.exe" must match the whole name; ignoring case lets
    // "SETUP.EXE" match as well.
    explicit ProgramFiles(const QString &filter, QObject *parent) : QSortFilterProxyModel(parent)
    {
        for (const QString &p : patternsOf(filter))
            m_patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                             QRegularExpression::CaseInsensitiveOption);
    }

    void setActive(bool active)
    {
        m_active = active;
        // Has the rows judged again by filterAcceptsRow; without it the list would keep showing
        // the result of the former filter.
        invalidateFilter();
    }
    bool active() const { return m_active; }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // Inactive, the proxy lets every row through, since the file model's own name filters
        // already do the narrowing.
        if (!m_active)
            return true;
        const auto *fs = qobject_cast<QFileSystemModel *>(sourceModel());
        if (!fs)
            return true;
        // row and parent belong to the source model here, so the index is asked of it and not of
        // the proxy.
        const QModelIndex index = fs->index(row, 0, parent);
        // Folders stay visible whatever their name, or the person could not walk into them.
        if (fs->isDir(index))
            return true;
        const QFileInfo info = fs->fileInfo(index);
        if (info.isExecutable())
            return true;
        for (const QRegularExpression &re : m_patterns)
            if (re.match(info.fileName()).hasMatch())
                return true;
        return false;
    }

private:
    // The patterns between the entry's brackets.
    static QStringList patternsOf(const QString &filter)
    {
        // "Programfiles (*.exe *.com)" gives "*.exe" and "*.com". The last pair of brackets
        // counts, so a label may hold brackets of its own; an entry without any is taken whole as
        // one pattern.
        const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
        const qsizetype close = filter.lastIndexOf(QLatin1Char(')'));
        if (open < 0 || close < open)
            return {filter.trimmed()};
        return filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }

    QList<QRegularExpression> m_patterns;
    bool m_active = false;
};

// The dialog's folder, its filter as the caller chose it, and the program
// filter's wider match.
void prepare(QFileDialog &dlg, const FileDialogRequest &req)
{
    if (!req.selectedFilter.isEmpty())
        dlg.selectNameFilter(req.selectedFilter);
    if (req.programFilter.isEmpty())
        return;
    // The wider match needs the dialog's own file list.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog is its parent, so the proxy is deleted along with it.
    auto *programs = new ProgramFiles(req.programFilter, &dlg);
    dlg.setProxyModel(programs);
    // The comparison is exact: programFilter must be spelled like its entry in the request's
    // filter, or the wider match is never switched on.
    const auto apply = [&dlg, programs, filter = req.programFilter](const QString &chosen) {
        const bool active = chosen == filter;
        // The dialog has just narrowed its list to the entry's patterns; the
        // proxy does the narrowing for this entry instead.
        if (active)
            if (auto *fs = dlg.findChild<QFileSystemModel *>())
                fs->setNameFilters({});
        programs->setActive(active);
    };
    QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, apply);
    // The signal was connected after the initial entry was selected, so the state the dialog opens
    // with has to be set by hand.
    apply(dlg.selectedNameFilter());
}

std::optional<QStringList> runOpen(const FileDialogRequest &req, QFileDialog::FileMode mode)
{
    QFileDialog dlg(Prompts::parentWindow(), captionOr(req.title), DialogStartPath(req, Prompts::documentFolder()),
                    req.filter);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(mode);
    prepare(dlg, req);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    QStringList files = dlg.selectedFiles();
    // Empty names are dropped before the check below, so a returned list holds at least one usable
    // name; openFile takes the first without checking.
    files.removeAll(QString());
    if (files.isEmpty())
        return std::nullopt;
    return files;
}
} // namespace

MsgResult QtPrompts::message(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title,
                             MsgDefault defaultButton)
{
    QMessageBox box(Prompts::parentWindow());
    box.setWindowTitle(captionOr(title));
    box.setText(text);
    switch (icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::None: break;
    }
    // Kept as a list because the default button is picked by position, which the combined flags
    // passed to the box cannot tell.
    QList<QMessageBox::StandardButton> order;
    switch (buttons) {
    case MsgButtons::OkOnly: order = {QMessageBox::Ok}; break;
    case MsgButtons::OkCancel: order = {QMessageBox::Ok, QMessageBox::Cancel}; break;
    case MsgButtons::AbortRetryIgnore: order = {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}; break;
    case MsgButtons::YesNoCancel: order = {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}; break;
    case MsgButtons::YesNo: order = {QMessageBox::Yes, QMessageBox::No}; break;
    case MsgButtons::RetryCancel: order = {QMessageBox::Retry, QMessageBox::Cancel}; break;
    }
    QMessageBox::StandardButtons sb;
    for (QMessageBox::StandardButton b : order)
        sb |= b;
    box.setStandardButtons(sb);
    // MsgDefault counts from 0. For YesNo, Second is index 1 and gives No; Third is index 2, past
    // the end, and falls back to the first button, Yes.
    box.setDefaultButton(order.value(int(defaultButton), order.constFirst()));
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    // Cancel has no case of its own and ends here. A box with only Ok offers no Cancel, so its
    // callers get Ok.
    default: return buttons == MsgButtons::OkOnly ? MsgResult::Ok : MsgResult::Cancel;
    }
}

std::optional<QString> QtPrompts::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    // Tells a cancelled box from an empty text that was accepted: the latter is returned as an
    // empty string inside the optional.
    bool ok = false;
    const QString text = QInputDialog::getText(Prompts::parentWindow(), captionOr(title), prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtPrompts::openFile(const FileDialogRequest &req)
{
    const std::optional<QStringList> files = runOpen(req, QFileDialog::ExistingFile);
    if (!files)
        return std::nullopt;
    return files->constFirst();
}

std::optional<QStringList> QtPrompts::openFiles(const FileDialogRequest &req)
{
    return runOpen(req, QFileDialog::ExistingFiles);
}

std::optional<QString> QtPrompts::saveFile(const FileDialogRequest &req)
{
    QFileDialog dlg(Prompts::parentWindow(), captionOr(req.title), DialogStartPath(req, Prompts::documentFolder()),
                    req.filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    if (!req.confirmOverwrite)
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    prepare(dlg, req);
    // With "html" as suffix, a typed "page" comes back as "page.html"; it must be set before the
    // dialog runs.
    if (!req.defaultSuffix.isEmpty())
        dlg.setDefaultSuffix(req.defaultSuffix);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return std::nullopt;
    const QString f = dlg.selectedFiles().constFirst();
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QString> QtPrompts::folder(const QString &title, const QString &start)
{
    // A start given by the caller wins over the document's folder; cancelling yields an empty
    // string, which becomes the empty optional.
    const QString f = QFileDialog::getExistingDirectory(Prompts::parentWindow(), captionOr(title),
                                                        start.isEmpty() ? Prompts::documentFolder() : start);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QColor> QtPrompts::color(const QColor &initial, const QString &title)
{
    const QColor c = QColorDialog::getColor(initial, Prompts::parentWindow(), captionOr(title));
    // An invalid colour is how the picker reports a cancel.
    if (!c.isValid())
        return std::nullopt;
    return c;
}
