// The main window's document work: creating, opening and saving documents, the
// File menu, the New Document layer and the recent-file list.
#include "app/frmmain.h"

#include "app/completionchrome.h"
#include "app/startup.h"
#include "app/windowarrange.h"
#include "app/windowtable.h"
#include "completion/completionattach.h"
#include "document/codehighlight.h"
#include "document/documentpaths.h"
#include "document/frmdocument.h"
#include "document/interruptedsaveoffer.h"
#include "document/printservice.h"
#include "document/skeletons.h"
#include "document/statelabel.h"
#include "document/textutils.h"
#include "platform/intervaltimer.h"
#include "platform/printedfile.h"
#include "platform/programfolder.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/textfile.h"
#include "web/htmltortfocx.h"
#include "web/htmltortfsave.h"

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPrinter>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace {

const QString kOpenFilter = QStringLiteral(
    "HTML files (*.htm *.html *.shtml);;"
    "CSS files (*.css);;"
    "JavaScript files (*.jss *.js);;"
    "VBScript files (*.vbs);;"
    "ASP files (*.asp);;"
    "ColdFusion markup files (*.cfm);;"
    "PHP files (*.php *.php3 *.pht *.phtml);;"
    "SGML files (*.xml *.dtd *.xsl);;"
    "CGI files (*.cgi);;"
    "Extensible HTML File (*.xhtml);;"
    "All Files (*)");

const QString kSaveFilter = QStringLiteral(
    "All Files (*);;"
    "HTML file (*.html *.htm);;"
    "Cascading Stylesheet (*.css);;"
    "JavaScript file (*.js);;"
    "ColdFusion Markup-file (*.cfm);;"
    "ASP file (*.asp);;"
    "PHP file (*.php);;"
    "Text file (*.txt *.asc *.me);;"
    "SQL files (*.sql);;"
    "Java (*.java);;"
    "Perl (*.pl);;"
    "XML Document (*.xml);;"
    "Extensible HTML File (*.xhtml);;"
    "CGI (*.cgi);;"
    "SHTML (*.shtml)");

const char *const kNewDocumentItems[] = {"New Page Wizard", "New Site Wizard", "HTML Document",
                                         "Simple HTML Document", "Empty Document", "XHTML Document"};

// A colour or number setting; nullopt when it is no number.
std::optional<qint64> numberSetting(const QString &section, const QString &key, qint64 defaultValue)
{
    bool ok = false;
    const double v = GetSetting(section, key, defaultValue).trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qint64(v);
}

void errorMessage(int number, const QString &description)
{
    MsgBox(QStringLiteral("Sorry, there has bin a error...\n\nError number: %1\nError description: %2")
               .arg(number)
               .arg(description),
           MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
}

// A recent file as the open list shows it: the root, "...", and the name
// after the last "/" before the final character ("/home/me/web/index.html"
// shows "/.../index.html"). A path without such a "/" shows whole.
QString shortRecentName(const QString &path)
{
    const qsizetype cut = path.left(qMax<qsizetype>(0, path.size() - 1)).lastIndexOf(QLatin1Char('/'));
    if (cut < 0)
        return path;
    const qsizetype rootEnd = path.indexOf(QLatin1Char('/'));
    return path.left(rootEnd + 1) + QStringLiteral(".../") + path.mid(cut + 1);
}

QString templatesFolder()
{
    return ProgramFolder::resolve(QStringLiteral("Templates"));
}

QMdiSubWindow *subWindowOf(frmDocument *doc)
{
    return doc ? qobject_cast<QMdiSubWindow *>(doc->parentWidget()) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// The document windows

frmDocument *frmMain::ActiveForm() const
{
    QMdiSubWindow *sub = m_mdiArea->currentSubWindow();
    if (!sub) {
        // While another window of the program has the focus the area names no
        // current window; the one activated last still is the document.
        const QList<QMdiSubWindow *> history = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
        sub = history.isEmpty() ? nullptr : history.last();
    }
    return sub ? qobject_cast<frmDocument *>(sub->widget()) : nullptr;
}

QList<frmDocument *> frmMain::documents() const
{
    QList<frmDocument *> out;
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *doc = qobject_cast<frmDocument *>(sub->widget()))
            out.append(doc);
    return out;
}

QLabel *frmMain::statusPanel(QStatusBar *bar, int panel)
{
    QLabel *found = nullptr;
    for (int i = 1; i <= qMax(1, panel); ++i) {
        const QString name = bar->objectName() + QStringLiteral("Panel") + QString::number(i);
        QLabel *label = bar->findChild<QLabel *>(name, Qt::FindDirectChildrenOnly);
        if (!label) {
            label = new QLabel(bar);
            label->setObjectName(name);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
            label->setMinimumWidth(90);
            bar->addWidget(label);
        }
        found = label;
    }
    return found;
}

void frmMain::LoadNewDoc()
{
    m_failedLoad.clear();
    ++m_docCount;
    QMdiSubWindow *before = m_mdiArea->currentSubWindow();
    auto *doc = new frmDocument;
    // The completion popups, their key handling and their timers.
    ConnectCompletionToMainWindow(AttachCompletion(doc), doc);
    doc->setCaption(DocumentPaths::UntitledName(TempDirectory, m_docCount));
    QMdiSubWindow *sub = m_mdiArea->addSubWindow(doc);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Ctrl+F4 belongs to File > Close alone: the window's own menu carries the
    // same key, and two owners leave the key doing nothing.
    if (QMenu *own = sub->systemMenu())
        for (QAction *a : own->actions())
            a->setShortcuts({});
    if (!before || before->isMaximized()) {
        sub->showMaximized();
    } else {
        // Beside windows that are not maximized (after tiling, say) the new
        // one takes the next place of a cascade: shown at its own small size
        // hint it would be a bare title bar in the corner.
        int open = 0;
        for (QMdiSubWindow *other : m_mdiArea->subWindowList())
            if (other != sub && !other->isMinimized())
                ++open;
        sub->setGeometry(WindowArrange::NextWindow(m_mdiArea->viewport()->rect(), open, cascadeStep(sub)));
        sub->show();
    }
    m_mdiArea->setActiveSubWindow(sub);

    CodeHighlight *editor = doc->rtfText;
    if (const auto syntax = numberSetting("Language", "Syntax", 1)) {
        switch (*syntax) {
        case 1: editor->setLanguage(3); break;
        case 2: editor->setLanguage(1); break;
        case 3: editor->setLanguage(2); break;
        case 4: editor->setLanguage(0); break;
        default: break;
        }
    }
    // A colour or font setting that is no number leaves the editor's own value.
    if (const auto v = numberSetting("Colors", "Background", 16777215))
        editor->setBackColor(quint32(*v));
    if (const auto v = numberSetting("Colors", "Tag", 8388608))
        editor->setDelimiterColor(quint32(*v));
    if (const auto v = numberSetting("Colors", "Comment", 32768))
        editor->setKeywordColor(quint32(*v));
    if (const auto v = numberSetting("Colors", "Special", 8421504))
        editor->setFunctionColor(quint32(*v));
    if (const auto v = numberSetting("Colors", "Table", 32896))
        editor->setOperatorColor(quint32(*v));
    QFont font = editor->Font();
    font.setFamily(GetSetting("Editor", "FontName", "Courier New"));
    bool ok = false;
    const double size = GetSetting("Editor", "Fontsize", 10).trimmed().toDouble(&ok);
    if (ok && size > 0)
        font.setPointSizeF(size);
    editor->SetFont(font);

    Timer3->setInterval(300);
}

frmDocument *frmMain::OpenFileInNewDocument(const QString &fileName)
{
    const QFileInfo info(fileName);
    auto refuse = [&](const QString &reason) {
        MsgBox(QStringLiteral("Can't open '") + fileName + QStringLiteral("'\n\n") + reason, MsgButtons::OkOnly,
               MsgIcon::Critical, AppTitle());
        return nullptr;
    };
    // A file that is there but cannot be read never gets a window bound to
    // its path, so nothing can later be saved over it by mistake. It is read
    // once, before the window: a pipe, socket or device at the name is
    // refused at once, never waited on.
    std::optional<FileBytes> read;
    if (info.exists()) {
        if (info.isDir())
            return refuse(QStringLiteral("It is a folder."));
        // A save of this file that ended half way is told before it is read.
        InterruptedSaveOffer::offerFor(fileName);
        QString error;
        read = TextFile::readPlain(fileName, ReadBound::Document, &error);
        if (!read)
            return refuse(error);
    }
    LoadNewDoc();
    frmDocument *doc = ActiveForm();
    if (!doc)
        return nullptr;
    if (read)
        doc->LoadDocumentBytes(fileName, std::move(*read));
    doc->setCaption(fileName);
    m_dialogFileName = fileName;
    AddRecentFile(fileName);
    RefreshOpenList();
    return doc;
}

// The shared dialog proposes the name of the last file opened or saved; it
// starts in the active document's folder when that has one.
static QString sharedDialogName(const QString &last)
{
    if (Prompts::documentFolder().isEmpty())
        return last;
    return QFileInfo(last).fileName();
}

void frmMain::OpenDoc()
{
    const std::optional<QString> name = SharedOpenFile(kOpenFilter, QStringLiteral("Open"));
    if (!name || name->isEmpty())
        return;
    OpenFileInNewDocument(*name);
}

std::optional<QString> frmMain::SharedOpenFile(const QString &filter, const QString &title)
{
    if (!filter.isEmpty())
        m_dialogFilter = filter;
    FileDialogRequest req;
    req.title = title;
    req.filter = m_dialogFilter;
    req.fileName = sharedDialogName(m_dialogFileName);
    const std::optional<QString> name = Prompts::instance().openFile(req);
    if (name && !name->isEmpty())
        m_dialogFileName = *name;
    return name;
}

void frmMain::AddRecentFile(const QString &fileName)
{
    if (!m_failedLoad.isEmpty() && fileName == m_failedLoad)
        return;
    const QString r1 = GetSetting("Recent", "Recent1");
    const QString r2 = GetSetting("Recent", "Recent2");
    const QString r3 = GetSetting("Recent", "Recent3");
    if (fileName == r1)
        return;
    SaveSetting("Recent", "Recent1", fileName);
    SaveSetting("Recent", "Recent2", r1);
    if (fileName == r2)
        return;
    SaveSetting("Recent", "Recent3", r2);
    if (fileName == r3)
        return;
    SaveSetting("Recent", "Recent4", r3);
}

void frmMain::RefreshOpenList()
{
    List1->clear();
    List1->addItems({QStringLiteral("Open Document"), QStringLiteral("Open from Web..."),
                     QStringLiteral("------------")});
    for (int n = 1; n <= 4; ++n) {
        const QString key = QStringLiteral("Recent%1").arg(n);
        const QString path = GetSetting("Recent", key);
        if (path.isEmpty())
            continue;
        // The row keeps the key it came from: a gap in the list never opens the wrong file.
        auto *item = new QListWidgetItem(shortRecentName(path), List1);
        item->setData(Qt::UserRole, key);
    }
}

void frmMain::RefreshTemplateList()
{
    List3->clear();
    QStringList names = QDir(templatesFolder()).entryList(QDir::Files);
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    List3->addItems(names);
}

// ---------------------------------------------------------------------------
// The start-up steps on the new document

void frmMain::ActiveLoadFile(const QString &fileName)
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    // A file that does not exist (yet) gives an empty document under its name.
    if (!QFileInfo::exists(fileName))
        return;
    QString error;
    if (doc->LoadDocumentFile(fileName, &error))
        return;
    // Readable files only: the empty window goes, and the caption and recent
    // list steps that follow leave this name alone.
    m_failedLoad = fileName;
    MsgBox(QStringLiteral("Can't open '") + fileName + QStringLiteral("'\n\n") + error, MsgButtons::OkOnly,
           MsgIcon::Critical, AppTitle());
    if (QMdiSubWindow *sub = subWindowOf(doc))
        sub->close();
}

void frmMain::ActiveSetCaption(const QString &caption)
{
    if (!m_failedLoad.isEmpty() && caption == m_failedLoad)
        return;
    if (frmDocument *doc = ActiveForm()) {
        doc->setCaption(caption);
        m_dialogFileName = caption;
    }
}

void frmMain::ActiveSetCaretAndUndo(int position)
{
    if (frmDocument *doc = ActiveForm()) {
        doc->rtfText->setSelStart(position);
        doc->rtfText->AddUndo();
    }
}

// ---------------------------------------------------------------------------
// Skeletons

void frmMain::HTMLdoc()
{
    if (frmDocument *doc = ActiveForm()) {
        doc->Modyfied->setText(QStringLiteral("0"));
        doc->FillText(Skeletons::HtmlSkeleton());
    }
}

void frmMain::sHTMLdoc()
{
    if (frmDocument *doc = ActiveForm())
        doc->FillText(Skeletons::SimpleHtmlSkeleton());
}

void frmMain::NewXhtmlDocument()
{
    if (frmDocument *doc = ActiveForm())
        doc->FillText(Skeletons::XhtmlSkeleton());
}

// ---------------------------------------------------------------------------
// File menu

void frmMain::showNewDocumentLayer(QListWidget *list, const QString &notice)
{
    Toolbox->setVisible(true);
    if (QAction *a = menuItem("mnuToolboxs"))
        a->setChecked(true);
    bringLayerToFront(QStringLiteral("NewDocument"), QStringLiteral("New Document"));
    if (numberSetting("ShowOnlyOnce", "Open", 0).value_or(0) == 0) {
        MsgBox(notice + QStringLiteral("\n\nThis dialog will not showed again"), MsgButtons::OkOnly,
               MsgIcon::Information, AppTitle());
        SaveSetting("ShowOnlyOnce", "Open", "1");
    }
    // A short highlight shows where to go on; the blink timer puts it back.
    QPalette shape = Shape1->palette();
    shape.setColor(QPalette::Window, shape.color(QPalette::Highlight));
    Shape1->setPalette(shape);
    QPalette pal = list->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Midlight));
    list->setPalette(pal);
    if (auto *blink = findChild<IntervalTimer *>(QStringLiteral("Blink"))) {
        blink->setInterval(700);
    } else {
        QTimer::singleShot(700, this, [this] {
            Shape1->setPalette(QPalette());
            for (QListWidget *l : {List1, List2, List3})
                l->setPalette(QPalette());
        });
    }
    list->setFocus();
}

void frmMain::mnuFileNew_Click()
{
    showNewDocumentLayer(
        List2,
        QStringLiteral("Tarnel 2 does not make new documents the standard way. If you click on 'New' from the "
                       "file menu, the toolbox will be opened and the 'New document' layer will be visible. From "
                       "this box you can make a new document (from the lists)."));
}

void frmMain::mnuFileOpen_Click()
{
    showNewDocumentLayer(
        List1,
        QStringLiteral("Tarnel 2 does not open documents the standard way. If you click on open from the file "
                       "menu, the toolbox will be opened and the 'New document' layer will be visible. From this "
                       "box you can open documents (from the lists)."));
}

void frmMain::mnuFileSave_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    if (doc->isDesignView())
        doc->CopyDesignBack();
    if (!doc->isUntitled()) {
        // A failed write has been told; the document stays modified.
        if (!doc->SaveTo(doc->Caption()))
            return;
    } else if (!saveUnderNewName(doc, QStringLiteral("Save"))) {
        return;
    }
    doc->Form_Activate();
    Timer3->setInterval(300);
}

void frmMain::mnuFileSaveAs_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    if (doc->isDesignView())
        doc->CopyDesignBack();
    saveUnderNewName(doc, QStringLiteral("Save As"));
}

bool frmMain::saveUnderNewName(frmDocument *doc, const QString &title)
{
    FileDialogRequest req;
    req.title = title;
    req.filter = kSaveFilter;
    req.selectedFilter = QStringLiteral("HTML file (*.html *.htm)");
    req.defaultSuffix = QStringLiteral("html");
    req.fileName = sharedDialogName(m_dialogFileName);
    const std::optional<QString> name = Prompts::instance().saveFile(req);
    if (!name || name->isEmpty())
        return false;
    // The name, the recent list and the modified mark change only once the file is written.
    if (!doc->SaveTo(*name))
        return false;
    m_dialogFileName = *name;
    doc->setCaption(*name);
    AddRecentFile(*name);
    RefreshOpenList();
    return true;
}

void frmMain::mnuSaveAsTemplate_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    const QString name = DocumentPaths::TemplateName(doc->Caption());
    if (name.isEmpty()) {
        errorMessage(5, QStringLiteral("Invalid procedure call or argument"));
        return;
    }
    const std::optional<QString> description =
        Prompts::instance().input(QStringLiteral("Type a description in the textbox below:"), AppTitle(), name);
    if (!description || description->trimmed().isEmpty())
        return;
    // The description names a file in the Templates folder, never a path out of it.
    if (description->contains(QLatin1Char('/')) || description->contains(QLatin1Char('\\'))
        || *description == QLatin1String(".") || *description == QLatin1String("..")) {
        MsgBox(QStringLiteral("The description can not hold \"/\" or \"\\\", and can not be \".\" or \"..\"."),
               MsgButtons::OkOnly, MsgIcon::Exclamation, AppTitle());
        return;
    }
    QDir().mkpath(templatesFolder());
    // The template holds what the design view shows, edits included, as a save does.
    if (doc->isDesignView())
        doc->CopyDesignBack();
    // The template is a copy: the document goes on in the format of its own file.
    const TextFormat own = doc->rtfText->format();
    // A name the person typed: the editor writes it as one (see ChosenName).
    doc->rtfText->SaveFile(templatesFolder() + QLatin1Char('/') + *description,
                           WrittenThing::by(QStringLiteral("the template"), QStringLiteral("Save As Template"),
                                            QStringLiteral("type another description")));
    doc->rtfText->setFormat(own);
    RefreshTemplateList();
}

void frmMain::mnuFilePrint_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    // What the design view shows is printed, edits included: they come into
    // the source first, which leaves nothing selected there.
    if (doc->isDesignView())
        doc->CopyDesignBack();
    CodeHighlight *editor = doc->rtfText;
    const qsizetype start = editor->SelStart();
    const qsizetype length = editor->SelLength();
    QPrinter &printer = PrintService::printer();
    QString fileName;
    if (!PrintService::instance().printDialog(printer, length != 0, &fileName))
        return;
    // A file the print goes into was named by the person: taken as it
    // stands now, before anything is printed.
    const std::optional<ChosenName> file =
        fileName.isEmpty() ? std::nullopt : std::optional<ChosenName>(ChosenName::at(
                                   fileName, WrittenThing::by(QStringLiteral("the PDF"), QStringLiteral("Print"))));
    const auto paint = [&] {
        if (length != 0 && printer.printRange() != QPrinter::Selection) {
            // The whole text was asked for although some of it is selected.
            editor->setSelection(start, 0);
            editor->SelPrint(&printer);
            editor->setSelection(start, length);
            return;
        }
        editor->SelPrint(&printer);
    };
    if (!file) {
        paint();
        return;
    }
    QString error;
    if (!PrintedFile::print(printer, *file, paint, &error) && !error.isEmpty())
        MsgBox(QStringLiteral("Can't print to '") + file->path() + QStringLiteral("'\n\n") + error, MsgButtons::OkOnly,
               MsgIcon::Critical, AppTitle());
}

void frmMain::mnuFilePageSetup_Click()
{
    PrintService::instance().pageSetupDialog(PrintService::printer());
}

void frmMain::mnuFileClose_Click()
{
    closeDocument(ActiveForm());
}

bool frmMain::closeDocument(frmDocument *doc)
{
    QMdiSubWindow *sub = subWindowOf(doc);
    return sub && sub->close();
}

// ---------------------------------------------------------------------------
// New Document layer

void frmMain::List1_Click(int row)
{
    QListWidgetItem *item = List1->item(row);
    if (!item || item->text().isEmpty())
        return;
    const QString lower = item->text().toLower();
    if (lower == QLatin1String("open document") || lower == QLatin1String("open from web...")
        || item->text().startsWith(QLatin1Char('-'))) {
        List1->setToolTip(QString());
        return;
    }
    List1->setToolTip(GetSetting("Recent", item->data(Qt::UserRole).toString()));
}

void frmMain::List1_DblClick(int row)
{
    QListWidgetItem *item = List1->item(row);
    if (!item)
        return;
    const QString text = item->text();
    const QString lower = text.toLower();
    if (lower == QLatin1String("open document")) {
        frmDocument *before = ActiveForm();
        OpenDoc();
        frmDocument *opened = ActiveForm();
        if (opened && opened != before) {
            opened->rtfText->setSelStart(0);
            opened->Modyfied->setText(QStringLiteral("0"));
            opened->rtfText->AddUndo();
        }
        return;
    }
    if (lower == QLatin1String("open from web...")) {
        if (QAction *a = menuItem("mnuOpenFromWeb"))
            if (a->isEnabled())
                a->trigger();
        return;
    }
    if (text.isEmpty() || text.startsWith(QLatin1Char('-')))
        return;
    openFromRecentRow(row);
}

void frmMain::openFromRecentRow(int row)
{
    QListWidgetItem *item = List1->item(row);
    const QString path = item ? GetSetting("Recent", item->data(Qt::UserRole).toString()) : QString();
    if (path.isEmpty()) {
        MsgBox(QStringLiteral("Cannot find ") + (item ? item->text() : QString()) + QStringLiteral("."),
               MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
        return;
    }
    frmDocument *doc = OpenFileInNewDocument(path);
    if (!doc)
        return;
    doc->rtfText->setSelStart(0);
    doc->Modyfied->setText(QStringLiteral("0"));
    doc->rtfText->AddUndo();
}

void frmMain::List2_DblClick(const QString &item)
{
    auto finish = [this](int caret) {
        if (frmDocument *doc = ActiveForm()) {
            doc->rtfText->setSelStart(caret);
            doc->rtfText->AddUndo();
            doc->Modyfied->setText(QStringLiteral("0"));
        }
    };
    if (item == QLatin1String("HTML Document")) {
        LoadNewDoc();
        HTMLdoc();
        finish(Skeletons::HtmlCaret);
    } else if (item == QLatin1String("Empty Document")) {
        LoadNewDoc();
        finish(0);
    } else if (item == QLatin1String("Simple HTML Document")) {
        LoadNewDoc();
        sHTMLdoc();
        finish(Skeletons::SimpleHtmlCaret);
    } else if (item == QLatin1String("XHTML Document")) {
        LoadNewDoc();
        NewXhtmlDocument();
        finish(Skeletons::XhtmlCaret);
    } else if (item == QLatin1String("New Page Wizard")) {
        showWindow(MainWindows::PageWizard, false);
    } else if (item == QLatin1String("New Site Wizard")) {
        showWindow(MainWindows::SiteWizard, false);
    }
}

void frmMain::List3_DblClick()
{
    QListWidgetItem *item = List3->currentItem();
    if (!item)
        return;
    LoadNewDoc();
    // A template fills an untitled document; saving asks for a new name, so
    // the template itself stays as it was.
    // Something put at the template's name since the list was made (a pipe,
    // a device) is not waited on: the document stays empty, and it is said.
    const QString path = templatesFolder() + QLatin1Char('/') + item->text();
    QString error;
    if (frmDocument *doc = ActiveForm(); doc && !doc->FillFromFile(path, &error))
        MsgBox(QStringLiteral("Can't open the template '") + item->text() + QStringLiteral("'\n\n") + error,
               MsgButtons::OkOnly, MsgIcon::Critical, AppTitle());
}

void frmMain::List3_RightClick()
{
    QListWidgetItem *item = List3->currentItem();
    const QString name = item ? item->text() : QString();
    if (name.trimmed().isEmpty())
        return;
    if (MsgBox(QStringLiteral("Do you want to delete the template '") + name + QStringLiteral("'?"),
               MsgButtons::YesNo, MsgIcon::Question, AppTitle())
        != MsgResult::Yes)
        return;
    QFile file(templatesFolder() + QLatin1Char('/') + name);
    if (!file.remove())
        errorMessage(53, file.errorString());
    RefreshTemplateList();
}

// ---------------------------------------------------------------------------
// Drops on the main window

void frmMain::dragEnterEvent(QDragEnterEvent *event)
{
    // Text is taken too, so the drop routine can say it holds no files.
    const QMimeData *data = event->mimeData();
    if (data && (data->hasUrls() || data->hasText())) {
        event->acceptProposedAction();
        return;
    }
    QMainWindow::dragEnterEvent(event);
}

void frmMain::dropEvent(QDropEvent *event)
{
    if (OpenDroppedFiles(event->mimeData())) {
        event->acceptProposedAction();
        return;
    }
    QMainWindow::dropEvent(event);
}

bool frmMain::OpenDroppedFiles(const QMimeData *data)
{
    // The one drop routine names the usable files (it leaves hidden files out
    // and tells when the drop holds none); only the first one opens.
    const QString names = DroppedFiles(data);
    const qsizetype end = names.indexOf(QLatin1String("\r\n"));
    if (end <= 0)
        return false;
    OpenFileInNewDocument(QFileInfo(names.left(end)).absoluteFilePath());
    return true;
}

// ---------------------------------------------------------------------------
// Wiring

void frmMain::wireDocumentCommands()
{
    setCommand("mnuFileNew", [this] { mnuFileNew_Click(); });
    setCommand("mnuFileOpen", [this] { mnuFileOpen_Click(); });
    setCommand("mnuFileClose", [this] { mnuFileClose_Click(); });
    setCommand("mnuFileSave", [this] { mnuFileSave_Click(); });
    setCommand("mnuFileSaveAs", [this] { mnuFileSaveAs_Click(); });
    setCommand("mnuSaveAsTemplate", [this] { mnuSaveAsTemplate_Click(); });
    setCommand("mnuFilePageSetup", [this] { mnuFilePageSetup_Click(); });
    setCommand("mnuFilePrint", [this] { mnuFilePrint_Click(); });
    h2Rtf = new HTMLTORTFOCX(this);
    setCommand("mnuFileSaveAll", [this] { SaveCopyAsRtf(*h2Rtf, ActiveForm()); });

    if (List2->count() == 0)
        for (const char *item : kNewDocumentItems)
            List2->addItem(QString::fromLatin1(item));
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { List1_Click(List1->row(item)); });
    connect(List1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { List1_DblClick(List1->row(item)); });
    connect(List2, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { List2_DblClick(item->text()); });
    connect(List3, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *) { List3_DblClick(); });
    List3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(List3, &QWidget::customContextMenuRequested, this, [this](const QPoint &) { List3_RightClick(); });

    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *sub) {
        if (sub)
            if (auto *doc = qobject_cast<frmDocument *>(sub->widget()))
                doc->Form_Activate();
    });
    setAcceptDrops(true);
}
