// The main window's Help menu, language file, tip of the day and help on the tag at the caret.
#include "app/frmmain.h"

#include "app/frmtip.h"
#include "app/helpkeyword.h"
#include "app/htmlhelp.h"
#include "app/languagefile.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QAction>
#include <QToolBar>

namespace {

const char kHelpFileName[] = "Tarnel Help 2.chm";

} // namespace

HTMLHelp *frmMain::hHelp()
{
    // The object is built at the first request and kept in m_hHelp, so the help commands share it.
    // Whatever one command sets stays set for the next, which is why each of them names the help
    // file again before displaying.
    if (!m_hHelp)
        m_hHelp = new HTMLHelp(this);
    return m_hHelp;
}

QString frmMain::HelpFilePath()
{
    return ProgramFolder::path() + '/' + QString::fromLatin1(kHelpFileName);
}

void frmMain::ShowHelpKeyword(const QString &keyword)
{
    HTMLHelp *help = hHelp();
    // File and keyword must both be set before the display call, which is given neither of them.
    help->setCHMFile(HelpFilePath());
    help->setHHKeyword(keyword);
    help->setHHShowOnTop(true);
    help->HHDisplayKeyword(nullptr);
}

// ---------------------------------------------------------------------------
// Language file

void frmMain::LoadLanguageFile()
{
    QStringList texts;
    if (!LanguageFile::ReadFile(ProgramFolder::resolve(QStringLiteral("language.lng")), texts))
        return;
    // A short file changes what it reaches; the rest keeps the built-in texts.
    const QList<LanguageFile::Field> &fields = LanguageFile::fields();
    // Position is the only link between a text and its field: texts[i] goes to fields[i]. A new
    // field put in the middle would shift the texts after it. With 3 texts and 10 fields, fields 0
    // to 2 change; texts beyond the last field are ignored.
    for (int i = 0; i < texts.size() && i < fields.size(); ++i) {
        if (QAction *a = menuItem(fields[i].item))
            a->setText(texts[i]);
        // The key joins toolbar name and button number, as in "Toolbar2/3", and a later text for
        // the same button replaces the earlier one. Start-up reads the language before it calls
        // BuildSkinToolbar, so the tips are kept in the map, where a later ApplyLanguageTips can
        // still find them.
        for (const LanguageFile::Button &b : fields[i].tips)
            m_languageTips.insert(b.toolbar + '/' + QString::number(b.index), texts[i]);
    }
    ApplyLanguageTips();
}

void frmMain::ApplyLanguageTips()
{
    for (auto it = m_languageTips.cbegin(); it != m_languageTips.cend(); ++it) {
        const QString toolbarName = it.key().section('/', 0, 0);
        const int index = it.key().section('/', 1, 1).toInt();
        auto *toolbar = findChild<QToolBar *>(toolbarName);
        // A toolbar that is not there is passed over, but its tips stay in the map.
        if (!toolbar)
            continue;
        // Buttons count from 1, separators included.
        QAction *button = toolbar->actions().value(index - 1);
        // Key "Toolbar2/3" reads action 2. A number that is 0, unreadable or past the end gives a
        // null action here and sets nothing.
        if (button && !button->isSeparator())
            button->setToolTip(it.value());
    }
}

// ---------------------------------------------------------------------------
// Tip of the day

void frmMain::ShowTipAtStart()
{
    ShowTip();
}

void frmMain::ShowTip()
{
    auto *tip = qobject_cast<frmTip *>(window(QStringLiteral("frmTip")));
    if (!tip)
        return;
    // Loading alone can already have closed the window; it is then not shown, only unloaded.
    if (!tip->closedAtLoad())
        showWindow(QStringLiteral("frmTip"), true);
    // Every showing loads the window afresh.
    unloadWindow(QStringLiteral("frmTip"));
}

void frmMain::mnuHelpTip_Click()
{
    // The window closes itself while tips at start-up are off, so the command
    // turns them back on in order to show it.
    SaveSetting("Options", "Show Tips at Startup", "1");
    ShowTip();
}

// ---------------------------------------------------------------------------
// Help menu

void frmMain::mnuHelpContents_Click()
{
    HTMLHelp *help = hHelp();
    help->setCHMFile(HelpFilePath());
    help->HHDisplayContents(nullptr);
}

void frmMain::mnuHelpSearchForHelpOn_Click()
{
    HTMLHelp *help = hHelp();
    help->setCHMFile(HelpFilePath());
    help->HHDisplaySearch(nullptr);
}

void frmMain::mnuHTMLreference_Click()
{
    ShowHelpKeyword(QStringLiteral("html reference"));
}

void frmMain::mnuHelpTag_Click()
{
    frmDocument *doc = ActiveForm();
    CodeHighlight *editor = doc ? doc->rtfText : nullptr;
    if (!editor)
        return;
    // This must come before SelText, which reads the selection made here. The user's earlier
    // selection is not put back.
    SelectTagAtCaret(editor);
    const QString keyword = HelpKeywordFromSelection(editor->SelText());
    if (keyword.isEmpty()) {
        MsgBox(QStringLiteral("Keyword not found!"), MsgButtons::OkOnly, MsgIcon::Information);
        return;
    }
    ShowHelpKeyword(keyword);
}

void frmMain::mnuForum_Click()
{
    showWindow(QStringLiteral("frmBrowser"), false);
}

void frmMain::wireHelpCommands()
{
    setCommand("mnuHelpContents", [this] { mnuHelpContents_Click(); });
    setCommand("mnuHelpSearchForHelpOn", [this] { mnuHelpSearchForHelpOn_Click(); });
    setCommand("mnuHelpTag", [this] { mnuHelpTag_Click(); });
    setCommand("mnuHTMLreference", [this] { mnuHTMLreference_Click(); });
    setCommand("mnuHelpTip", [this] { mnuHelpTip_Click(); });
    // Without a built frmBrowser the command is not set, so mnuForum_Click makes no check of its
    // own.
    if (windowBuilt(QStringLiteral("frmBrowser")))
        setCommand("mnuForum", [this] { mnuForum_Click(); });
}
