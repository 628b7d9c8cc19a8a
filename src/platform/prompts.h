// The one road to every question the program asks a person: message and input boxes, file, folder and colour pickers.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

// Buttons and icon of a message box, with the values the program's callers compare.
enum class MsgButtons { OkOnly, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgResult { Ok, Cancel, Abort, Retry, Ignore, Yes, No };
// The button Enter presses, counted in the order the buttons are named.
enum class MsgDefault { First, Second, Third };

struct FileDialogRequest
{
    QString title;
    QString filter;      // "HTML Files (*.html *.htm);;All Files (*)"
    QString fileName;    // initial name or folder
    QString selectedFilter; // one entry of filter, chosen when the dialog opens
    QString defaultSuffix;  // added to a typed name without one ("html")
    bool confirmOverwrite = true;
    // One entry of filter that stands for programs: besides the names its
    // patterns match ("Programfiles (*.exe *.com)") it shows every file the
    // system can run, since programs here carry no such ending.
    QString programFilter;
};

// Where a file dialog starts: the request's name when it names a folder;
// else (no name, or a bare file name) in documentFolder, when there is one.
QString DialogStartPath(const FileDialogRequest &req, const QString &documentFolder);

class Prompts
{
public:
    virtual ~Prompts() = default;

    // The title defaults to the program's title.
    virtual MsgResult message(const QString &text, MsgButtons buttons = MsgButtons::OkOnly,
                              MsgIcon icon = MsgIcon::None, const QString &title = QString(),
                              MsgDefault defaultButton = MsgDefault::First) = 0;
    // Empty optional on Cancel.
    virtual std::optional<QString> input(const QString &prompt, const QString &title = QString(),
                                         const QString &defaultText = QString()) = 0;
    // Empty optional on Cancel.
    virtual std::optional<QString> openFile(const FileDialogRequest &req) = 0;
    virtual std::optional<QStringList> openFiles(const FileDialogRequest &req) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest &req) = 0;
    virtual std::optional<QString> folder(const QString &title, const QString &start = QString()) = 0;
    virtual std::optional<QColor> color(const QColor &initial = Qt::white, const QString &title = QString()) = 0;

    // The service in use; the real Qt dialogs unless one was installed.
    static Prompts &instance();
    // Installs a service (tests install a scripted one); nullptr restores the real dialogs.
    // The caller keeps ownership.
    static void install(Prompts *prompts);
    // Parent window for dialogs; the main window once it exists.
    static void setParentWindow(QWidget *w);
    static QWidget *parentWindow();
    // The folder of the active document (empty when it has none), where file
    // dialogs start when the caller names no folder; the main window gives it.
    static void setDocumentFolder(std::function<QString()> folder);
    static QString documentFolder();
};

// Shorthand: Prompts::instance().message(...)
inline MsgResult MsgBox(const QString &text, MsgButtons buttons = MsgButtons::OkOnly,
                        MsgIcon icon = MsgIcon::None, const QString &title = QString(),
                        MsgDefault defaultButton = MsgDefault::First)
{
    return Prompts::instance().message(text, buttons, icon, title, defaultButton);
}
