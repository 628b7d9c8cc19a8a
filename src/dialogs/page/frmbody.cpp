/*
 * Fills its controls from the body start tag selected in the document and, on OK, writes a tag
 * rebuilt from those controls over the selection. One slot number runs through the labels, boxes,
 * buttons, preview, schemes and BodyFields, so their orders have to agree. The tag's colours are
 * read from the text boxes; the preview only shows colours and gives the picker its starting
 * colour. Picking a scheme or a colour updates box and preview together, while attributes without
 * a control wait in m_store and leave again with the fields.
 */
#include "dialogs/page/frmbody.h"

#include "dialogs/elements/dialogpictures.h"
#include "dialogs/page/pagecolorschemes.h"
#include "dialogs/elements/pagedialogparts.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "document/textutils.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "shell/mainwindow.h"
#include "widgets/fbutton.h"
#include "widgets/pagecolourpreview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shown in the list and looked up again by text in colourButton_Click, so both use this constant;
// with differing texts findText would give -1 and blank the box.
const char kCustom[] = "Costum";

// The preview as the dialog opens: a white page with the usual link colours.
const char *const kOpeningPreview[] = {"#FFFFFF", "#000000", "#0000FF", "#C000C0", "#C00000"};

// Goes by way of the numeric colour value; colourButton_Click takes the same road in the other
// direction.
QColor colourOf(const QString &html)
{
    return Units::colorFromValue(HtmlToColor(html));
}

} // namespace

frmBody::frmBody(MainWindow *main)
    : PageTagDialog(main, "frmBody", QStringLiteral("Body"))
{
    auto *grid = new QGridLayout;
    Label1 = named(new QLabel(QStringLiteral("Background Picture"), this), "Label1");
    Text1 = named(new QLineEdit(this), "Text1");
    FButton1 = BrowseButton(this, "FButton1");
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Text1, 0, 1);
    grid->addWidget(FButton1, 0, 2);

    const char *const captions[] = {"Background", "Text", "Link", "Visited Link", "Active Link"};
    for (int slot = 0; slot < PageColorSchemes::SlotCount; ++slot) {
        // Slot 0 gives Label2, Text2 and Command4, and slot 4 gives Label6, Text6 and Command8.
        const QByteArray n = QByteArray::number(slot + 2);
        auto *label = named(new QLabel(QLatin1String(captions[slot]), this), ("Label" + n).constData());
        auto *box = named(new QLineEdit(this), ("Text" + n).constData());
        auto *button = named(new FButton(this), ("Command" + QByteArray::number(slot + 4)).constData());
        button->setPicture1(DialogPictures::colourButton(false));
        button->setPicture2(DialogPictures::colourButton(true));
        colourLabels << label;
        colourBoxes << box;
        colourButtons << button;
        grid->addWidget(label, slot + 1, 0);
        grid->addWidget(box, slot + 1, 1);
        grid->addWidget(button, slot + 1, 2);
        connect(button, &FButton::Click, this, [this, slot] { colourButton_Click(slot); });
    }

    // Only the five pointers are kept. setPreview and previewColour put them together again in
    // this same order: panel, text, link, visited, active.
    const PageColourPreview sample = PageColourPreview::make(this);
    Picture4 = sample.panel;
    Label10 = sample.text;
    Label11 = sample.link;
    Label12 = sample.visited;
    Label13 = sample.active;
    grid->addWidget(Picture4, 1, 3, PageColorSchemes::SlotCount, 1);

    Label7 = named(new QLabel(QStringLiteral("Use Following Color Scheme"), this), "Label7");
    Combo1 = named(new QComboBox(this), "Combo1");
    QStringList names{QString::fromLatin1(kCustom)};
    for (const PageColorSchemes::Scheme &s : PageColorSchemes::table())
        names << s.name;
    // Sorting comes after the custom name is added, so that name has no fixed row and is found by
    // its text.
    names.sort();
    Combo1->addItems(names);
    // Filling an empty combo box selects its first entry; this takes the choice back, so no scheme
    // is claimed for the page.
    Combo1->setCurrentIndex(-1);
    grid->addWidget(Label7, PageColorSchemes::SlotCount + 1, 0, 1, 2);
    grid->addWidget(Combo1, PageColorSchemes::SlotCount + 2, 0, 1, 2);

    addButtons(grid, QStringLiteral("BODY"));
    // Picking the shown scheme again applies it again, as a click would.
    connect(Combo1, &QComboBox::activated, this, &frmBody::Combo1_Click);
    // Choosing a different entry raises both signals and runs the handler twice with the same
    // result. Both are connected after the filling, which therefore applies no scheme.
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmBody::Combo1_Click);
    connect(FButton1, &FButton::Click, this, &frmBody::FButton1_Click);

    // Every slot gets a colour first, because the loop over the tag skips the slots it does not
    // give. Those keep this preview and an empty box.
    for (int slot = 0; slot < PageColorSchemes::SlotCount; ++slot)
        setPreview(slot, colourOf(QLatin1String(kOpeningPreview[slot])));

    const BodyFields read = ReadBodyTag(selectedText());
    Text1->setText(read.background);
    for (int slot = 0; slot < PageColorSchemes::SlotCount; ++slot) {
        if (!read.given[slot])
            continue;
        colourBoxes[slot]->setText(read.colours[slot]);
        setPreview(slot, colourOf(read.colours[slot]));
    }
    m_store = read.carried;
    fixClientSize(6600, 3900);
}

BodyFields frmBody::fields() const
{
    BodyFields f;
    f.background = Text1->text();
    for (int slot = 0; slot < PageColorSchemes::SlotCount; ++slot)
        f.colours[slot] = colourBoxes[slot]->text();
    f.carried = m_store;
    return f;
}

QColor frmBody::previewColour(int slot) const
{
    return PageColourPreview{Picture4, Label10, Label11, Label12, Label13}.colour(slot);
}

void frmBody::setPreview(int slot, const QColor &colour)
{
    PageColourPreview{Picture4, Label10, Label11, Label12, Label13}.set(slot, colour);
}

// The text for the boxes and the colours for the preview come from two separate arrays of the
// scheme, so a changed scheme needs both changed.
void frmBody::Combo1_Click()
{
    // "Costum" names colours set one by one: picking it changes nothing.
    const PageColorSchemes::Scheme *scheme = PageColorSchemes::find(Combo1->currentText());
    if (!scheme)
        return;
    for (int slot = 0; slot < PageColorSchemes::SlotCount; ++slot) {
        colourBoxes[slot]->setText(scheme->colours[slot]);
        setPreview(slot, colourOf(scheme->preview[slot]));
    }
}

void frmBody::colourButton_Click(int slot)
{
    const std::optional<QColor> picked = Prompts::instance().color(previewColour(slot));
    if (!picked)
        return;
    // The value comes without the number sign, so it is put in front here.
    colourBoxes[slot]->setText(QLatin1Char('#') + ColorToHtml(Units::valueFromColor(*picked)));
    setPreview(slot, *picked);
    // The index change calls Combo1_Click, which finds no scheme of this name and so leaves the
    // new colour alone.
    Combo1->setCurrentIndex(Combo1->findText(QLatin1String(kCustom)));
}

void frmBody::FButton1_Click()
{
    FileDialogRequest req;
    // Every pattern on its own, so each kind of picture shows.
    const QString internet = QStringLiteral("Internet picture files (*.jpg *.jpeg *.gif)");
    req.filter = QStringLiteral("All Files (*);;"
                                "Picture files (*.ico *.bmp *.wmf *.emf *.dib *.2bm *.jpg *.jpeg *.gif);;")
                 + internet;
    // Has to equal one entry of the filter list exactly, hence the shared string.
    req.selectedFilter = internet;
    const std::optional<QString> file = Prompts::instance().openFile(req);
    if (!file || file->isEmpty())
        return;
    frmDocument *doc = activeDocument();
    if (!doc)
        return;
    if (doc->isUntitled()) {
        MsgBox(QStringLiteral("You should save your document before using this feature. Tarnel cannot "
                              "calculate the relative path, and will insert the absolute path."),
               MsgButtons::OkOnly, MsgIcon::Information, AppTitle());
        Text1->setText(QStringLiteral("file://") + *file);
        return;
    }
    Text1->setText(PickedFileAddress(*file, ProjectFolder(m_main)));
}

// The active document is asked for at this moment, not remembered from the opening.
void frmBody::Command1_Click()
{
    ReplaceSelectedTag(activeDocument(), BuildBodyTag(fields()));
    close();
}
