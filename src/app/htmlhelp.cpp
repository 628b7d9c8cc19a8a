/*
 * Turns the settings stored by the property setters into open help windows, pages and pop-ups. The
 * display methods that open a window call prepare, which checks the file name and the file, then
 * finds or creates a HelpWindow; a null result means the user has already been warned, so they
 * just return. With a window in hand they ask it for a URL and show that, mostly falling back to
 * the first page. Windows are held through QPointer, because a parent form may destroy them first.
 */
#include "app/htmlhelp.h"

#include "app/helpwindow.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"

#include <QCursor>
#include <QFileInfo>
#include <QHelpEngine>
#include <QLabel>
#include <QRegularExpression>
#include <QToolTip>
#include <QUrl>
#include <QWhatsThis>
#include <QWidget>

HTMLHelp::HTMLHelp(QObject *parent)
    : QObject(parent)
{
}

// Windows opened without an owner have no parent to delete them, so they are closed here.
HTMLHelp::~HTMLHelp()
{
    HHClose();
}

QString HTMLHelp::collectionFor(const QString &chmFile)
{
    // "Library.chm" gives "Library.qhc". The lower bound of 0 matters for names under three
    // letters, since left() with a negative count returns the whole string.
    return chmFile.left(qMax<qsizetype>(0, chmFile.size() - 3)) + QStringLiteral("qhc");
}

// Compares only the last three letters, in either case, and does its own warning, so callers need
// only stop on false.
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
    // Empty results make EnsureFileExists take the program folder. An empty name returns earlier
    // and leaves previous results as they were.
    m_regFileName.clear();
    m_regFilePath.clear();
}

bool HTMLHelp::EnsureFileExists(QString &FileToFind)
{
    // Only a name without any slash is placed in a folder. The caller's string is changed, so on
    // the next call it holds a slash and goes straight to the file test.
    if (!FileToFind.contains('/') && !FileToFind.contains('\\')) {
        HHCheckRegistry(FileToFind);
        if (m_regFileName.isEmpty())
            FileToFind = ProgramFolder::path() + '/' + FileToFind;
        else
            FileToFind = m_regFilePath + '/' + m_regFileName;
    }
    // The test is for the ".qhc" collection; the ".chm" file itself need not exist.
    const QString collection = collectionFor(FileToFind);
    if (QFileInfo(collection).isFile())
        return true;
    ShowWarning(QStringLiteral("The file ") + collection + QStringLiteral(" does not exist.") + '\n'
                + QStringLiteral("Please make sure the correct path and file name have been specified."));
    return false;
}

bool HTMLHelp::IsValidPopupFile(const QString &name)
{
    if (name.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
        return true;
    ShowWarning(QStringLiteral("The file specified as the text popup source, '") + name
                + QStringLiteral("', is not a valid popup file."));
    return false;
}

HelpWindow *HTMLHelp::prepare(QWidget *CallingForm, bool show)
{
    if (!IsValidChmFile(m_chmFile))
        return nullptr;
    // Passes the member itself, so CHMFile afterwards holds the full path.
    if (!EnsureFileExists(m_chmFile))
        return nullptr;
    // Without HHShowOnTop the window stands alone, even when a calling form is given.
    QWidget *owner = m_showOnTop ? CallingForm : nullptr;
    const QString collection = QFileInfo(collectionFor(m_chmFile)).absoluteFilePath();

    HelpWindow *w = nullptr;
    // A window is reused only for the same collection and the same owner, so a change of
    // HHShowOnTop or of the calling form can open a second one. The absolute path lets different
    // spellings of a relative path compare equal.
    for (const QPointer<HelpWindow> &open : std::as_const(m_windows))
        if (open && open->collectionFile() == collection && open->parentWidget() == owner)
            w = open;
    if (!w) {
        w = new HelpWindow(collection, owner);
        // The book's compressed file must be there too, or every page is blank.
        const QString missing = w->missingDocumentation();
        if (!missing.isEmpty()) {
            // The window is not in the list yet, so it must be deleted here, before the warning is
            // shown.
            delete w;
            ShowWarning(QStringLiteral("The file ") + missing + QStringLiteral(" does not exist.") + '\n'
                        + QStringLiteral("Please make sure the correct path and file name have been specified."));
            return nullptr;
        }
        // Drops the entries of windows that were destroyed meanwhile, so the list does not grow
        // with dead pointers.
        m_windows.removeAll(nullptr);
        m_windows.append(w);
    }
    // The file pop-up needs only the engine: the window stays hidden and m_last keeps the window
    // that was really displayed.
    if (!show)
        return w;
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
    // Sets the page back to the start first, so an unknown keyword does not leave the page of an
    // earlier lookup in view.
    w->showTopic(w->defaultTopic());
    showKeywords(w, m_keyword);
}

bool HTMLHelp::showKeywords(HelpWindow *w, const QString &keywords)
{
    // The names are tried from left to right and the first hit ends the search. Blanks after a
    // semicolon do no harm, as keywordTopic trims each name: "form; table" works.
    for (const QString &k : keywords.split(';', Qt::SkipEmptyParts)) {
        const QUrl url = w->keywordTopic(k);
        if (url.isValid()) {
            w->showIndex();
            w->showTopic(url);
            return true;
        }
    }
    // If the default page is not in the book, topicUrl gives an empty URL, which showTopic
    // ignores.
    if (!m_defaultUrl.isEmpty())
        w->showTopic(w->topicUrl(m_defaultUrl));
    // A window that came up for this lookup shows at least the first page.
    if (w->currentUrl().isEmpty())
        w->showTopic(w->defaultTopic());
    if (!m_msgText.isEmpty())
        Prompts::instance().message(m_msgText, MsgButtons::OkOnly, MsgIcon::None, m_msgTitle);
    return false;
}

void HTMLHelp::HHDisplayTopicID(QWidget *CallingForm)
{
    HelpWindow *w = prepare(CallingForm);
    if (!w)
        return;
    // The context number is looked up as decimal text, so 120 needs a keyword "120" in the book.
    const QUrl url = w->keywordTopic(QString::number(m_topicId));
    w->showTopic(url.isValid() ? url : w->defaultTopic());
}

void HTMLHelp::HHDisplayALink(QWidget *CallingForm)
{
    HelpWindow *w = prepare(CallingForm);
    if (!w)
        return;
    showKeywords(w, m_aLink);
}

// The styles are simply appended, so underline alone gives "Arial, 10, ascii, Underline".
QString HTMLHelp::PopupFontText() const
{
    QString text = (m_popupFont.isEmpty() ? QStringLiteral("Arial") : m_popupFont) + QStringLiteral(", ")
        + (m_popupSize.isEmpty() ? QStringLiteral("10") : m_popupSize) + QStringLiteral(", ascii, ");
    if (m_popupBold)
        text += QStringLiteral("Bold ");
    if (m_popupItalic)
        text += QStringLiteral("Italic ");
    if (m_popupUnderline)
        text += QStringLiteral("Underline");
    return text;
}

// Kind, text, file, number and the HHPopupCustomColors switch keep their values; only colours,
// font and styles return to their defaults.
void HTMLHelp::resetPopup()
{
    m_popupTextColor = m_popupBackColor = m_popupCustomTextColor = m_popupCustomBackColor = 0;
    m_popupFont = QStringLiteral("Arial");
    m_popupSize = QStringLiteral("10");
    m_popupBold = m_popupItalic = m_popupUnderline = false;
}

QString HTMLHelp::PopupTopicText(const QString &file, int id)
{
    // A pop-up text file holds ".topic <number>" lines, each followed by
    // the text of that topic.
    bool inTopic = false;
    QStringList lines;
    // CR LF stands first in the pattern so that it counts as one break and not as two with an
    // empty line between.
    for (const QString &line : file.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        // A header may stand after blanks; its line is never topic text.
        const QString header = line.trimmed();
        if (header.startsWith(QLatin1String(".topic"), Qt::CaseInsensitive)) {
            // The next header ends the wanted topic, so of two topics with the same number only
            // the first is read.
            if (inTopic)
                break;
            // Only the first word after ".topic" counts: ".topic 12 Tables" gives "12".
            const QString number = header.mid(6).trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
            bool ok = false;
            // A word that is no number converts to 0, so without the test of ok it would match
            // topic 0.
            inTopic = number.toInt(&ok) == id && ok;
            continue;
        }
        if (inTopic)
            lines << line;
    }
    return lines.join('\n').trimmed();
}

void HTMLHelp::HHDisplayPopup(QWidget *CallingForm)
{
    QString text;
    switch (m_popupType) {
    case 1: {
        HelpWindow *w = prepare(CallingForm, false);
        if (!w || !IsValidPopupFile(m_popupFile))
            return;
        text = PopupTopicText(QString::fromUtf8(w->engine()->fileData(w->topicUrl(m_popupFile))), m_popupId);
        if (text.isEmpty())
            text = QStringLiteral("No help topic is associated with this item.");
        break;
    }
    case 2:
        // The program keeps no table of texts by number.
        text = QStringLiteral("No help topic is associated with this item.");
        break;
    case 4:
        if (m_popupText.isEmpty())
            return;
        text = m_popupText;
        break;
    // Any other kind, 0 included, shows nothing and returns before resetPopup, so the settings
    // wait for the next call.
    default:
        return;
    }

    // Red is the low byte, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255.
    auto toColor = [](quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); };
    const quint32 fore = m_popupCustomColors ? m_popupCustomTextColor : m_popupTextColor;
    const quint32 back = m_popupCustomColors ? m_popupCustomBackColor : m_popupBackColor;

    // Only one pop-up is kept. The pointer is already null if the last one was closed, since
    // closing deletes it.
    delete m_popup.data();
    auto *popup = new QLabel(text, CallingForm, Qt::Popup | Qt::FramelessWindowHint);
    popup->setObjectName("HHPopup");
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setWordWrap(true);
    popup->setMargin(6);
    popup->setFrameShape(QFrame::Box);
    QFont font(m_popupFont.isEmpty() ? QStringLiteral("Arial") : m_popupFont);
    // Text that is no number converts to 0, which is no valid point size, so the size is held at 1
    // or more.
    font.setPointSizeF(m_popupSize.isEmpty() ? 10 : qMax(1.0, m_popupSize.toDouble()));
    font.setBold(m_popupBold);
    font.setItalic(m_popupItalic);
    font.setUnderline(m_popupUnderline);
    popup->setFont(font);
    // Equal colours (both still 0, say) would hide the text: keep the look of a tip then.
    if (fore != back) {
        QPalette pal = popup->palette();
        pal.setColor(QPalette::WindowText, toColor(fore));
        pal.setColor(QPalette::Window, toColor(back));
        popup->setPalette(pal);
        popup->setAutoFillBackground(true);
    } else {
        popup->setPalette(QToolTip::palette());
        popup->setAutoFillBackground(true);
    }
    // The width limit must be set before adjustSize, so that long text wraps and the label grows
    // in height.
    popup->setMaximumWidth(420);
    popup->adjustSize();
    popup->move(QCursor::pos());
    popup->show();
    m_popup = popup;
    // The label has its own copies of font and palette, so clearing the settings does not change
    // the pop-up on screen.
    resetPopup();
}

void HTMLHelp::HHDisplaySearch(QWidget *CallingForm)
{
    HelpWindow *w = prepare(CallingForm);
    if (!w)
        return;
    // Only a window without a page gets the first one; a page the user is reading stays.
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
    // A page the book lacks is replaced by the first page.
    w->showTopic(url.isValid() ? url : w->defaultTopic());
}

void HTMLHelp::HHClose()
{
    // Windows already destroyed with their owner are null here and skipped. Deleting the rest also
    // turns m_last null.
    for (const QPointer<HelpWindow> &w : std::as_const(m_windows))
        if (w)
            delete w.data();
    m_windows.clear();
}

HelpWindow *HTMLHelp::HHWndHandle()
{
    // Null before the first display and after the window is destroyed. A window the user merely
    // closed is only hidden and is still returned.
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
