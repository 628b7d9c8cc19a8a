#include "app/htmlhelp.h"

#include "app/helpwindow.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"

#include <QFileInfo>
#include <QUrl>
#include <QWhatsThis>
#include <QWidget>

HTMLHelp::HTMLHelp(QObject *parent)
    : QObject(parent)
{
}

HTMLHelp::~HTMLHelp()
{
    HHClose();
}

QString HTMLHelp::collectionFor(const QString &chmFile)
{
    return chmFile.left(qMax<qsizetype>(0, chmFile.size() - 3)) + QStringLiteral("qhc");
}

bool HTMLHelp::IsValidChmFile(const QString &name)
{
    if (name.right(3).compare(QLatin1String("chm"), Qt::CaseInsensitive) == 0)
        return true;
    ShowWarning(name + QStringLiteral(" is not a valid HTML Help file."));
    return false;
}

void HTMLHelp::ShowError(const QString &text)
{
    Prompts::instance().message(text, MsgButtons::OkOnly, MsgIcon::Critical, messageTitle());
}

void HTMLHelp::ShowWarning(const QString &text)
{
    Prompts::instance().message(text, MsgButtons::OkOnly, MsgIcon::Exclamation, messageTitle());
}

void HTMLHelp::ShowInfo(const QString &text)
{
    Prompts::instance().message(text, MsgButtons::OkOnly, MsgIcon::Information, messageTitle());
}

void HTMLHelp::HHCheckRegistry(QString &FileToCheck)
{
    if (FileToCheck.isEmpty())
        return;
    m_regFileExists = false;
    if (!IsValidChmFile(FileToCheck))
        return;
    m_regFileName.clear();
    m_regFilePath.clear();
}

bool HTMLHelp::EnsureFileExists(QString &FileToFind)
{
    if (!FileToFind.contains('/') && !FileToFind.contains('\\')) {
        HHCheckRegistry(FileToFind);
        if (m_regFileName.isEmpty())
            FileToFind = ProgramFolder::path() + '/' + FileToFind;
        else
            FileToFind = m_regFilePath + '/' + m_regFileName;
    }
    const QString collection = collectionFor(FileToFind);
    if (QFileInfo(collection).isFile())
        return true;
    ShowWarning(QStringLiteral("The file ") + collection + QStringLiteral(" does not exist.") + '\n'
                + QStringLiteral("Please make sure the correct path and file name have been specified."));
    return false;
}

HelpWindow *HTMLHelp::prepare(QWidget *CallingForm)
{
    if (!IsValidChmFile(m_chmFile))
        return nullptr;
    if (!EnsureFileExists(m_chmFile))
        return nullptr;
    QWidget *owner = m_showOnTop ? CallingForm : nullptr;
    const QString collection = QFileInfo(collectionFor(m_chmFile)).absoluteFilePath();

    HelpWindow *w = nullptr;
    for (const QPointer<HelpWindow> &open : std::as_const(m_windows))
        if (open && open->collectionFile() == collection && open->parentWidget() == owner)
            w = open;
    if (!w) {
        w = new HelpWindow(collection, owner);
        // The book's compressed file must be there too, or every page is blank.
        const QString missing = w->missingDocumentation();
        if (!missing.isEmpty()) {
            delete w;
            ShowWarning(QStringLiteral("The file ") + missing + QStringLiteral(" does not exist.") + '\n'
                        + QStringLiteral("Please make sure the correct path and file name have been specified."));
            return nullptr;
        }
        m_windows.removeAll(nullptr);
        m_windows.append(w);
    }
    w->show();
    w->raise();
    w->activateWindow();
    m_last = w;
    return w;
}

void HTMLHelp::HHDisplayKeyword(QWidget *CallingForm)
{
    HelpWindow *w = prepare(CallingForm);
    if (!w)
        return;
    w->showTopic(w->defaultTopic());
    const QStringList keywords = m_keyword.split(';', Qt::SkipEmptyParts);
    for (const QString &k : keywords) {
        const QUrl url = w->keywordTopic(k);
        if (url.isValid()) {
            w->showIndex();
            w->showTopic(url);
            return;
        }
    }
    if (!m_defaultUrl.isEmpty())
        w->showTopic(w->topicUrl(m_defaultUrl));
    if (!m_msgText.isEmpty())
        Prompts::instance().message(m_msgText, MsgButtons::OkOnly, MsgIcon::None, m_msgTitle);
}

void HTMLHelp::HHDisplaySearch(QWidget *CallingForm)
{
    HelpWindow *w = prepare(CallingForm);
    if (!w)
        return;
    if (w->currentUrl().isEmpty())
        w->showTopic(w->defaultTopic());
    w->showSearch(QString());
}

void HTMLHelp::HHDisplayContents(QWidget *CallingForm)
{
    HelpWindow *w = prepare(CallingForm);
    if (!w)
        return;
    if (w->currentUrl().isEmpty())
        w->showTopic(w->defaultTopic());
    w->showContents();
}

void HTMLHelp::HHDisplayIndex(QWidget *CallingForm)
{
    HelpWindow *w = prepare(CallingForm);
    if (!w)
        return;
    if (w->currentUrl().isEmpty())
        w->showTopic(w->defaultTopic());
    w->showIndex();
}

void HTMLHelp::HHDisplayTopicURL(QWidget *CallingForm)
{
    HelpWindow *w = prepare(CallingForm);
    if (!w)
        return;
    const QUrl url = w->topicUrl(m_topicUrl);
    w->showTopic(url.isValid() ? url : w->defaultTopic());
}

void HTMLHelp::HHClose()
{
    for (const QPointer<HelpWindow> &w : std::as_const(m_windows))
        if (w)
            delete w.data();
    m_windows.clear();
}

HelpWindow *HTMLHelp::HHWndHandle()
{
    if (!m_last) {
        ShowWarning(QStringLiteral("No HTML Help window handle to retrieve."));
        return nullptr;
    }
    return m_last;
}

void HTMLHelp::HHInvokeWhatsThisHelp(QWidget *)
{
    QWhatsThis::enterWhatsThisMode();
}

QString HTMLHelp::HHSetHelpFile(int intSelHelpFile)
{
    switch (intSelHelpFile) {
    case 1: return ProgramFolder::path() + QStringLiteral("/Library.chm");
    case 2: return QStringLiteral("Library.txt");
    default: return QString();
    }
}
