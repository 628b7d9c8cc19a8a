// The main window's load: the start-up sequence, step by step.
#include "app/frmmain.h"

#include "app/frmsplash.h"
#include "app/startup.h"
#include "app/startupchoice.h"
#include "document/browsercopy.h"
#include "document/interruptedsaveoffer.h"
#include "document/pagepass.h"
#include "document/textutils.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "widgets/ccontrolflater.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>

namespace {

const char *const kDialects[] = {
    "All HTML", "HTML 2.0", "HTML 3.2", "HTML 4.0",
    "Netscape 1.0", "Netscape 1.1", "Netscape 2.0", "Netscape 3.0", "Netscape 4.0",
    "Internet Explorer 1.0", "Internet Explorer 2.0", "Internet Explorer 3.0", "Internet Explorer 4.0",
    "Cold Fusion", "Web TV"};
const int kDialectImages[] = {-1, 4, 4, 4, 2, 2, 2, 2, 2, 3, 3, 3, 3, 5, 6};

const char *const kParagraphStyles[] = {
    "Normal", "Formatted", "Address", "Heading 1", "Heading 2", "Heading 3", "Heading 4",
    "Heading 5", "Heading 6", "Numbered List", "Bulleted List", "Directory List", "Menu List",
    "Definition Term", "Definition", "Paragraph"};

// Reads a setting as a number; false when the text is not one.
bool readNumber(const QString &section, const QString &key, double defaultValue, double &out)
{
    bool ok = false;
    const double v = GetSetting(section, key, QString::number(defaultValue)).trimmed().toDouble(&ok);
    if (ok)
        out = v;
    return ok;
}

QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(TARNEL_VERSION_MAJOR).arg(TARNEL_VERSION_MINOR).arg(TARNEL_VERSION_BUILD);
}

} // namespace

void frmMain::pump()
{
    QCoreApplication::processEvents();
}

void frmMain::progress(const QString &text, bool pumpAfter)
{
    if (m_splash)
        m_splash->setProgress(text);
    if (pumpAfter)
        pump();
}

void frmMain::MDIForm_Load(frmSplash *splash, const CommandLine &commandLine)
{
    m_splash = splash;

    // 1. Interface texts.
    progress(QStringLiteral("Reading Language..."));
    LoadLanguageFile();

    // 2. First-start marker.
    if (commandLine.text == QLatin1String("-StartFirst")
        && GetSetting("Settings", "Coolbar1", "Hei") != QLatin1String("Hei"))
        SaveSetting("Settings", "Coolbar1", "Hei");

    // 3. Version keys.
    progress(QStringLiteral("Reading version..."), false);
    SaveSetting("Settings", "Version Major", QString::number(TARNEL_VERSION_MAJOR));
    SaveSetting("Settings", "Version Minor", QString::number(TARNEL_VERSION_MINOR));
    SaveSetting("Settings", "Version Build", QString::number(TARNEL_VERSION_BUILD));

    // 4. Toolbars from the skin.
    progress(QStringLiteral("Building toolbars..."));
    BuildSkinToolbar();

    // 5. Document bar.
    const bool tabs = GetSetting("Settings", "Tabs", "0") != QLatin1String("0");
    Picture4->setVisible(tabs);
    menuItem("mnuTabs")->setChecked(tabs);

    // 6. Folders of the program.
    progress(QStringLiteral("Checking directories..."));
    DragToolbox = false;
    for (const char *folder : {"Macro", "Templates", "Temp"})
        QDir().mkpath(ProgramFolder::resolve(QString::fromLatin1(folder)));
    // Copies given to outside browsers by runs that ended abnormally, and
    // the short-lived folders runs left (those of files their previews read
    // among them), in every place they may be: moved aside at once and
    // taken apart in the background, so the start never waits for the disk.
    BrowserCopy::RemoveLeftovers();
    PagePass::RemoveLeftovers();

    // 7. Dialect filter.
    Filter->clear();
    for (int i = 0; i < 15; ++i)
        Filter->addItem(QString::fromLatin1(kDialects[i]), kDialectImages[i]);
    Filter->setCurrentIndex(0);

    // 8-10. Temporary folder.
    progress(QStringLiteral("Finding temporary directory..."));
    Dir = ProgramFolder::path();
    SaveSetting("Settings", "Dir", Dir);
    const QString tempSetting = GetSetting("Settings", "TemporaryDirectory", "");
    if (!tempSetting.isEmpty()) {
        QString folder = tempSetting;
        if (folder.endsWith('/') || folder.endsWith('\\'))
            folder.chop(1);
        progress(QStringLiteral("Setting temporary directory to ") + folder);
        TempDirectory = folder;
    } else {
        SaveSetting("Settings", "TemporaryDirectory", "");
        // The folder made in step 6, spelt as it is on disk.
        TempDirectory = ProgramFolder::resolve("Temp");
    }

    // 11.
    pump();

    // 12. Large-text limit.
    const QString largeFile = GetSetting("Settings", "LargeFile", "");
    if (!largeFile.isEmpty()) {
        bool ok = false;
        const int limit = largeFile.trimmed().toInt(&ok);
        if (ok)
            LargeFileLimit = limit;
    } else {
        SaveSetting("Settings", "LargeFile", "20000");
        LargeFileLimit = 20000;
    }

    // 13. Recent files.
    progress(QStringLiteral("Loading recentfiles list..."));
    RefreshOpenList();

    // 14. Templates.
    progress(QStringLiteral("Getting Templates information..."), false);
    RefreshTemplateList();

    // 15. Browser list.
    progress(QStringLiteral("Loading browserlist..."));
    LoadBrowserMenu();

    // 16. Font sizes.
    cobSize->clear();
    for (int i = 1; i <= 7; ++i)
        cobSize->addItem(QString::number(i));
    cobSize->setCurrentIndex(-1);  // "Font Size" until the first choice

    // 17. Fonts.
    progress(QStringLiteral("Loading and sorting fonts..."));
    FillFontList();
    pump();

    // 18. The image list's mask colour has no counterpart: icons carry their
    // own transparency.

    // 19. FTP item.
    progress(QStringLiteral("Preparing user interface..."), false);
    const QString ftpName = GetSetting("Settings", "FTPName", "");
    if (!ftpName.isEmpty()) {
        menuItem("mnuFTP")->setText(ftpName);
        menuItem("mnuFTP")->setVisible(true);
        menuItem("fg4")->setVisible(true);
    }

    // 20. Version.
    SaveSetting("Settings", "Version", versionText());
    pump();

    // 21. Placement, in twips.
    {
        double left = 1000, top = 1000, width = 6500, height = 6500, toolbox = 2430;
        readNumber("Settings", "MainLeft", 1000, left);
        readNumber("Settings", "ToolBoxWidth", 2430, toolbox);
        setToolboxWidth(toolbox);
        readNumber("Settings", "MainTop", 1000, top);
        readNumber("Settings", "MainWidth", 6500, width);
        readNumber("Settings", "MainHeight", 6500, height);
        setGeometry(Units::twipsToPixels(left), Units::twipsToPixels(top),
                    Units::twipsToPixels(width), Units::twipsToPixels(height));
        double state = 2;
        if (readNumber("Settings", "WindowState", 2, state)) {
            switch (int(state)) {
            case 0: m_storedState = Qt::WindowNoState; break;
            case 1: m_storedState = Qt::WindowMinimized; break;
            case 2: m_storedState = Qt::WindowMaximized; break;
            default: break;
            }
        }
    }

    // 22. Toolbox visibility and live search.
    {
        const QString view = GetSetting("Settings", "ToolBoxView", true);
        if (view.compare("True", Qt::CaseInsensitive) == 0 || view.compare("False", Qt::CaseInsensitive) == 0)
            menuItem("mnuToolboxs")->setChecked(view.compare("True", Qt::CaseInsensitive) == 0);
        double live = 1;
        if (readNumber("Settings", "LiveSearch", 1, live))
            Check3->setChecked(int(live) != 0);
        if (!menuItem("mnuToolboxs")->isChecked())
            Toolbox->hide();
    }

    // 23-25.
    MDIForm_Resize();
    AttachFlatCombos(this);
    LoadColorPicker();

    // 26.
    progress(QStringLiteral("Loading taglist..."));

    // 27. Tidy presets.
    progress(QStringLiteral("Loading TidyTools presets..."));
    {
        const QStringList presets = ListFiles(ProgramFolder::resolve("Tidy/Presets") + QLatin1Char('/'));
        for (int i = 0; i < presets.size(); ++i) {
            if (i == 0) {
                if (presets[0].isEmpty())
                    continue;
                QAction *first = menuItem("mnuTidyPreset", 0);
                first->setText(presets[0]);
                first->setVisible(true);
                menuItem("TidySplitter")->setVisible(true);
            } else {
                addMenuArrayItem("mnuTidyPreset", i, presets[i])->setVisible(true);
            }
            setCommand("mnuTidyPreset", [this, i] { mnuTidyPreset_Click(i); }, i);
        }
    }

    // 28. Paragraph styles.
    progress(QStringLiteral("Loading styles..."));
    cobFormat->clear();
    for (const char *style : kParagraphStyles)
        cobFormat->addItem(QString::fromLatin1(style));
    cobFormat->setCurrentIndex(-1);  // "Style" until the first choice

    // 29-30. What opens first.
    progress(QStringLiteral("Finished!"));
    openStartupDocuments(commandLine);

    // 31-32.
    progress(QStringLiteral("Loading tips..."));
    MDIForm_Resize();
    ShowTipAtStart();
    m_splash = nullptr;
}

void frmMain::openStartupDocuments(const CommandLine &commandLine)
{
    // Each file named opens in a document of its own, in the order named, the
    // last one in front. A name relative to the folder the program was
    // started in is kept whole, so the caption, Save and the recent list
    // still find it from elsewhere.
    QList<NamedFile> files;
    QStringList names;
    for (NamedFile file : CommandLineFiles(commandLine)) {
        file.name = QFileInfo(file.name).absoluteFilePath();
        if (names.contains(file.name))
            continue;
        names.append(file.name);
        files.append(file);
    }
    // Saves a killed run left half done are told first; those of the files
    // about to open are told as each opens.
    InterruptedSaveOffer::offerAll(names);
    for (const NamedFile &file : files) {
        const QString &name = file.name;
        if (file.undecodable) {
            // Opened under the decoded name, the document would be empty and
            // its Save would make a new file beside the one meant.
            MsgBox(QStringLiteral("Can't open '") + name
                       + QStringLiteral("'\n\nThe file's name is not written in UTF-8, so Tarnel cannot reach the "
                                        "file under it. Give the file a UTF-8 name and open it again."),
                   MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
            continue;
        }
        progress(QStringLiteral("Loading ") + name + QStringLiteral("..."));
        LoadNewDoc();
        pump();
        ActiveLoadFile(name);
        pump();
        ActiveSetCaption(name);
        pump();
        AddRecentFile(name);
        pump();
        RefreshOpenList();
    }
    if (!files.isEmpty())
        return;

    progress(QStringLiteral("Loading startup files..."));
    switch (DecodeStartupChoice(GetSetting("Settings", "Startup", 3))) {
    case StartupAction::OpenDialog:
        OpenDoc();
        break;
    case StartupAction::LastDocument: {
        const QString recent = GetSetting("Recent", "Recent1");
        LoadNewDoc();
        // With no last document there is nothing to load: the new document
        // stays an untitled blank one.
        if (!recent.isEmpty()) {
            ActiveLoadFile(recent);
            ActiveSetCaption(recent);
        }
        break;
    }
    case StartupAction::NewHtml:
        LoadNewDoc();
        HTMLdoc();
        ActiveSetCaretAndUndo(192);
        break;
    case StartupAction::NewSimpleHtml:
        LoadNewDoc();
        sHTMLdoc();
        ActiveSetCaretAndUndo(83);
        break;
    case StartupAction::Blank:
        LoadNewDoc();
        break;
    case StartupAction::Nothing:
        break;
    }
}

void frmMain::LoadBrowserMenu()
{
    for (int i = 0; i < 4; ++i)
        if (QAction *a = menuItem("mnuBrowser", i))
            a->setText(GetSetting(QStringLiteral("Browser%1").arg(i + 1), "Name", "No browser"));
}
