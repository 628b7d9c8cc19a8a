// The Insert menu's own commands (End Tag, the Style items, the font items,
// Comment and Hyperlink), the design view's format bar and the font list.
#include "app/frmmain.h"

#include "commands/designedpictures.h"
#include "commands/endtag.h"
#include "commands/fontlist.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/statelabel.h"
#include "document/textutils.h"
#include "platform/units.h"
#include "widgets/skinimagelist.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QToolBar>
#include <QWebEngineView>

namespace {

struct StyleItem
{
    const char *item;
    const char *markup;
};

// The Style popup's items and the block each wraps around the selection.
const StyleItem kStyleItems[] = {
    {"mnuAdress", "<ADDRESS></ADDRESS>"}, {"mnuCode", "<CODE></CODE>"},
    {"mnuPreformat", "<PRE></PRE>"},      {"h1", "<H1></H1>"},
    {"h2", "<H2></H2>"},                  {"h3", "<H3></H3>"},
    {"h4", "<H4></H4>"},                  {"h5", "<H5></H5>"},
    {"h6", "<H6></H6>"},                  {"mnuNormal", "<P></P>"},
};

// The design view of the active document, or nullptr outside design view
// (the format bar shows only there).
DesignView *activeDesign(const frmMain *main)
{
    frmDocument *doc = main->ActiveForm();
    if (!doc || !doc->isDesignView())
        return nullptr;
    return doc->Design;
}

void focusDesign(DesignView *design)
{
    if (QWidget *view = design->view())
        view->setFocus();
    else
        design->setFocus();
}

// One pattern for the three combos: a value the selection already has is
// not set again, and the focus then stays in the combo.
bool applyFormat(DesignView *design, int get, int set, const QString &value)
{
    if (design->ExecCommand(get).toString() == value)
        return false;
    design->ExecCommand(set, value);
    focusDesign(design);
    return true;
}

QIcon fontIcon(const SkinImageList *pictures, FontIcon icon)
{
    switch (icon) {
    case FontIcon::Web: return pictures->image(QLatin1String(DesignedPictures::WebFont));
    case FontIcon::Plain: return pictures->image(QLatin1String(DesignedPictures::PlainFont));
    case FontIcon::None: break;
    }
    return QIcon();
}

} // namespace

void frmMain::wireInsertCommands()
{
    setCommand("mnuEndTag", [this] { mnuEndTag_Click(); });
    for (const StyleItem &s : kStyleItems) {
        const QString markup = QString::fromLatin1(s.markup);
        setCommand(QString::fromLatin1(s.item), [this, markup] {
            if (frmDocument *doc = ActiveForm())
                InsertAtCaret(doc, markup);
        });
    }

    // The dialogs come with their own parts of the program; until then the
    // two items stay disabled.
    if (windowBuilt("frmComment"))
        setCommand("mnuInsertComment", [this] { showWindow("frmComment", true); });
    if (windowBuilt("frmHyperlink")) {
        setCommand("mnuInsertHyperlink", [this] {
            frmDocument *doc = ActiveForm();
            // Loading runs the dialog's own start with the flag it holds now.
            QWidget *dialog = window("frmHyperlink");
            if (!doc || !dialog)
                return;
            // A new link, whatever Edit Tag last left in the flag.
            dialog->setProperty("EditT", false);
            const QString selected = doc->rtfText->SelText();
            if (!selected.isEmpty())
                if (QWidget *linkText = dialog->findChild<QWidget *>("Text1"))
                    linkText->setProperty("text", selected);
            showWindow("frmHyperlink", true);
        });
    }

    // Only a choice from a list runs the format bar; typing does not.
    connect(cobFormat, &QComboBox::activated, this, [this] { cobFormat_Click(); });
    connect(cobSize, &QComboBox::activated, this, [this] { cobSize_Click(); });
    connect(Font1, &QComboBox::activated, this, [this] { Font1_Click(); });
}

void frmMain::mnuEndTag_Click()
{
    frmDocument *doc = ActiveForm();
    if (!doc)
        return;
    // Always the source's text and caret, also in design view, where the end
    // tag goes into the design view's selection.
    const QString tag = EndTagFor(doc->rtfText->Text(), doc->rtfText->SelStart());
    if (!tag.isEmpty())
        InsertAtCaret(doc, tag);
}

void frmMain::mnuFontName_Click(int index)
{
    frmDocument *doc = ActiveForm();
    const QAction *item = menuItem("mnuFontName", index);
    if (!doc || !item)
        return;
    const QString name = item->data().toString();
    // The selection of the source editor, also while the design view shows.
    const QString selected = doc->rtfText->SelText();
    doc->rtfText->setSelText(QString());
    InsertAtCaret(doc, QStringLiteral("<FONT face=\"") + name + QStringLiteral("\">") + selected
                           + QStringLiteral("</FONT>"));
}

void frmMain::FillFontList()
{
    const QList<FontListEntry> fonts = FontList::build(FontList::names());
    for (int j = 0; j < fonts.size(); ++j) {
        const FontListEntry &font = fonts[j];
        Font1->addItem(fontIcon(ImageList1, font.icon), font.name);
        // A menu caption reads "&" as the mark of its shortcut letter.
        QString caption = font.name;
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        if (QAction *item = addMenuArrayItem("mnuFontName", j, caption)) {
            item->setData(font.name);
            item->setVisible(true);
        }
        setCommand("mnuFontName", [this, j] { mnuFontName_Click(j); }, j);
    }
}

void frmMain::cobFormat_Click()
{
    if (DesignView *design = activeDesign(this))
        applyFormat(design, DesignView::GetBlockFormat, DesignView::SetBlockFormat, cobFormat->currentText());
}

void frmMain::cobSize_Click()
{
    if (DesignView *design = activeDesign(this))
        applyFormat(design, DesignView::GetFontSize, DesignView::SetFontSize, cobSize->currentText());
}

void frmMain::Font1_Click()
{
    DesignView *design = activeDesign(this);
    if (!design || Font1->currentIndex() < 0)
        return;
    if (!applyFormat(design, DesignView::GetFontName, DesignView::SetFontName, Font1->currentText()))
        return;
    // One Tab keystroke to whatever has the focus now.
    if (QWidget *focus = QApplication::focusWidget()) {
        QApplication::postEvent(focus, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        QApplication::postEvent(focus, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier));
    }
}

void frmMain::Toolbar2_ButtonClick(int index)
{
    // Any failure (no document, a Color setting that is no number, a
    // cancelled colour dialog) ends the click without a change.
    DesignView *design = activeDesign(this);
    if (!design)
        return;
    if (index != 1) {
        design->ExecCommand(DesignView::RemoveFormat);
        return;
    }
    if (const std::optional<QColor> colour = colourBySetting("Toolbar2", index))
        design->ExecCommand(DesignView::SetForeColor, ColorToHtml(Units::valueFromColor(*colour)));
}
