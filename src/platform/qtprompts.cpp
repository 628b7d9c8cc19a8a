#include "platform/qtprompts.h"

#include "platform/settingsstore.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {
QString captionOr(const QString &title)
{
    return title.isEmpty() ? AppTitle() : title;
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
    box.setDefaultButton(order.value(int(defaultButton), order.constFirst()));
    switch (box.exec()) {
    case QMessageBox::Ok: return MsgResult::Ok;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return buttons == MsgButtons::OkOnly ? MsgResult::Ok : MsgResult::Cancel;
    }
}

std::optional<QString> QtPrompts::input(const QString &prompt, const QString &title, const QString &defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(Prompts::parentWindow(), captionOr(title), prompt,
                                               QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QString> QtPrompts::openFile(const FileDialogRequest &req)
{
    const QString f = QFileDialog::getOpenFileName(Prompts::parentWindow(), captionOr(req.title),
                                                   req.fileName, req.filter);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QStringList> QtPrompts::openFiles(const FileDialogRequest &req)
{
    const QStringList f = QFileDialog::getOpenFileNames(Prompts::parentWindow(), captionOr(req.title),
                                                        req.fileName, req.filter);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QString> QtPrompts::saveFile(const FileDialogRequest &req)
{
    QFileDialog dlg(Prompts::parentWindow(), captionOr(req.title), req.fileName, req.filter);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    if (!req.confirmOverwrite)
        dlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (!req.selectedFilter.isEmpty())
        dlg.selectNameFilter(req.selectedFilter);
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
    const QString f = QFileDialog::getExistingDirectory(Prompts::parentWindow(), captionOr(title), start);
    if (f.isEmpty())
        return std::nullopt;
    return f;
}

std::optional<QColor> QtPrompts::color(const QColor &initial, const QString &title)
{
    const QColor c = QColorDialog::getColor(initial, Prompts::parentWindow(), captionOr(title));
    if (!c.isValid())
        return std::nullopt;
    return c;
}
