#include "options/frmoptions.h"

#include "document/frmdocument.h"
#include "options/colorbox.h"
#include "options/editoroptions.h"
#include "options/frmwait.h"
#include "options/optionexamples.h"
#include "options/optionsettings.h"
#include "options/optionsstate.h"
#include "platform/fontfamilies.h"
#include "platform/intervaltimer.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "shell/mainwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <functional>

namespace {

int px(double twips) { return Units::twipsToPixels(twips); }

// The page nodes under their roots, in the order the tree is built; a node's
// text names its page.
struct PageNode
{
    const char *text;
    const char *parentKey;
    QFrame *frmOptions::*page;
};
const PageNode kPageNodes[] = {
    {"Startup", "main", &frmOptions::Startup},
    {"Browserlist", "main", &frmOptions::Browserlist},
    {"Tag Case", "main", &frmOptions::TagC},
    {"Color Picker", "main", &frmOptions::ColorPicker},
    {"Reset Settings", "main", &frmOptions::Reset},
    {"Colors", "editor", &frmOptions::EditorColor},
    {"Font", "editor", &frmOptions::Fonts},
    {"Word Wrap", "editor", &frmOptions::WordWrap},
    {"Autocomplete", "Auto", &frmOptions::CompleteTag},
    {"AutoSave", "Auto", &frmOptions::AutoSave},
    {"Integrated Browser", "Auto", &frmOptions::Refresher},
    {"Syntax Language", "editor", &frmOptions::SyntaxLanguage},
    {"Insert closing tag", "Auto", &frmOptions::CloseTag},
};

constexpr int kKeyRole = Qt::UserRole;

void setCheck(QCheckBox *box, CheckValue v)
{
    box->setTristate(v == 2);
    box->setCheckState(v == 2 ? Qt::PartiallyChecked : v == 1 ? Qt::Checked : Qt::Unchecked);
}

CheckValue checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

QString selectedText(const QListWidget *list)
{
    const QList<QListWidgetItem *> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

} // namespace

frmOptions::frmOptions(MainWindow *main)
    : QDialog(MainWindow::owner(main), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_main(main)
    , m_state(OptionsState::of(main ? static_cast<QObject *>(main->widget()) : QCoreApplication::instance()))
{
    setObjectName("frmOptions");
    setWindowTitle(QStringLiteral("Options"));
    // Loaded anew at every opening; what must outlive it lives in m_state.
    setAttribute(Qt::WA_DeleteOnClose);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName("TreeView1");
    TreeView1->setHeaderHidden(true);
    TreeView1->setFixedWidth(px(2700));
    // A click on the node that is selected picks it again (the closing-tag
    // demonstration restarts). A release over another node than the selected
    // one picks nothing: the millisecond check moved the selection to its own
    // page between the press and the release.
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        if (node == TreeView1->currentItem())
            TreeView1_NodeClick(node);
    });
    // A press or a keyboard move picks a node; the loading's own selections
    // and a page shown by the check do not.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (!m_loading && !m_showingPage && node)
            TreeView1_NodeClick(node);
    });

    Status = new QLabel(QStringLiteral("Startup"), this);
    Status->setObjectName("Status");
    QFont title = Status->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.3);
    Status->setFont(title);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    buildPages();

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    // A click on Cancel must not first run the check of a delay box the
    // person is leaving: its message would swallow the click, and Cancel must
    // always close without writing.
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    Command4 = new QPushButton(QStringLiteral("&Help"), this);
    Command4->setObjectName("Command4");
    connect(cmdOk, &QPushButton::clicked, this, &frmOptions::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(Command4, &QPushButton::clicked, this, &frmOptions::Command4_Click);

    Timer1 = new IntervalTimer(this, QStringLiteral("Timer1"));
    Timer3 = new IntervalTimer(this, QStringLiteral("Timer3"));
    connect(Timer1, &QTimer::timeout, this, &frmOptions::Timer1_Timer);
    connect(Timer3, &QTimer::timeout, this, &frmOptions::Timer3_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    // One tick puts the status text back; a repeating timer would overwrite
    // the text of a later search while its volume prompt is open.
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &frmOptions::Timer2_Timer);

    auto *right = new QVBoxLayout;
    right->addWidget(Status);
    right->addWidget(rule);
    right->addWidget(Pages, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(TreeView1);
    top->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(Command4);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top, 1);
    outer->addLayout(buttons);
    resize(px(9600), px(6600));
}

frmOptions::~frmOptions()
{
    // The progress window goes with the dialog should the loading not have ended.
    delete m_wait;
}

int frmOptions::exec()
{
    if (m_loading || isVisible())
        return QDialog::Rejected;
    Form_Load();
    QPointer<frmOptions> self = this;
    if (!self || m_closing)
        return QDialog::Rejected;
    return QDialog::exec();
}

void frmOptions::position(int n)
{
    if (m_wait)
        m_wait->Pr->setValue(n);
}

bool frmOptions::pump()
{
    QPointer<frmOptions> self = this;
    QCoreApplication::processEvents();
    return !self.isNull();
}

void frmOptions::Form_Load()
{
    m_loading = true;
    if (!m_state->WaitShown) {
        m_wait = new frmWait(this);
        m_wait->show();
    }
    if (!pump())
        return;
    position(1);
    const OptionSettings s = ReadOptionSettings();
    if (!m_state->ResetReload) {
        m_state->SearchingAll = false;
        VScroll1->setMaximum(qRound(Units::pixelsToTwips(Picture4->height())
                                    - Units::pixelsToTwips(VScroll1->height())));
        buildTree();
        // The colour-picker choice is not read again by the reload after a reset.
        Option18->setChecked(s.colorPicker == 1);
        Option17->setChecked(s.colorPicker == 2);
        Option16->setChecked(s.colorPicker == 3);
        position(22);
    }
    if (!applySettings(s))
        return;
    if (!m_state->WaitShown) {
        delete m_wait;
        m_state->WaitShown = true;
    }
    m_state->ResetReload = false;
    Timer1->setInterval(50);
    Timer3->setInterval(200);
    m_loading = false;
}

void frmOptions::buildTree()
{
    TreeView1->clear();
    const struct
    {
        const char *text, *key;
    } roots[3] = {{"General", "main"}, {"Editor", "editor"}, {"Automatic Features", "Auto"}};
    int pos = 2;
    QHash<QString, QTreeWidgetItem *> byKey;
    QList<QTreeWidgetItem *> nodes; // in the order made, as the tree's node collection counts them
    for (const auto &r : roots) {
        position(pos++);
        auto *item = new QTreeWidgetItem(TreeView1, {QLatin1String(r.text)});
        item->setData(0, kKeyRole, QLatin1String(r.key));
        byKey.insert(QLatin1String(r.key), item);
        nodes.append(item);
    }
    int nextPos = 9; // the nodes after the "General" branch count on from 9
    for (const PageNode &n : kPageNodes) {
        const QString text = QLatin1String(n.text);
        if (text == QLatin1String("Startup"))
            position(5);
        else if (text == QLatin1String("Browserlist"))
            position(6);
        else if (text == QLatin1String("Tag Case") || text == QLatin1String("Color Picker"))
            position(7);
        else if (text == QLatin1String("Reset Settings"))
            position(8);
        else
            position(nextPos++);
        nodes.append(new QTreeWidgetItem(byKey.value(QLatin1String(n.parentKey)), {text}));
    }
    // "Editor", "Color Picker", "Font", "AutoSave" and last "Startup": every
    // branch ends open with "Startup" selected, matching the page in front.
    int selectionPos = 17;
    for (int index : {2, 7, 10, 13, 4}) {
        position(selectionPos++);
        QTreeWidgetItem *node = nodes.value(index - 1);
        if (QTreeWidgetItem *parent = node->parent())
            parent->setExpanded(true);
        TreeView1->setCurrentItem(node);
    }
}

bool frmOptions::applySettings(const OptionSettings &s)
{
    position(28);
    position(29);
    QRadioButton *startup[6] = {Option1, Option2, Option3, Option4, Option5, Option6};
    if (s.startup >= 1 && s.startup <= 6)
        startup[s.startup - 1]->setChecked(true);
    position(30);
    setCheck(Check10, s.tagCase);
    ColorBox *boxes[5] = {Color1, Color2, Color3, Color4, Color5};
    for (int i = 0; i < 5; ++i) {
        position(31 + i);
        boxes[i]->setBackColor(s.colors[i]);
    }
    position(36);
    Text13->setText(s.localHost);
    position(37);
    QRadioButton *languages[4] = {Option7, Option8, Option9, Option10};
    if (s.syntax >= 1 && s.syntax <= 4)
        languages[s.syntax - 1]->setChecked(true);
    QLineEdit *names[4] = {Text5, Text7, Text9, Text11};
    QLineEdit *paths[4] = {Text4, Text6, Text8, Text10};
    for (int i = 0; i < 4; ++i) {
        position(38 + 2 * i);
        names[i]->setText(s.browserName[i]);
        position(39 + 2 * i);
        paths[i]->setText(s.browserPath[i]);
    }
    position(46);
    setCheck(Check1, s.giveCorrectCase);

    // The sample shows the stored font and size only when the lists hold them.
    position(47);
    List1->clear();
    QFont sample = Label14->font();
    // Each family once and by its name alone, as the format bar lists them:
    // the name picked here is the one written and given to the editor.
    for (const QString &family : FontFamilies::installed()) {
        List1->addItem(family);
        if (family == s.fontName)
            sample.setFamily(s.fontName);
    }
    position(48);
    List2->clear();
    const auto size = ReadDouble(s.fontSize);
    for (int n = 8; n <= 20; ++n) {
        List2->addItem(QString::number(n));
        if (size && *size == n)
            sample.setPointSizeF(*size);
    }
    Label14->setFont(sample);

    position(49);
    setCheck(Check3, s.refresh);
    position(50);
    Text1->setText(s.refreshNumber);
    position(51);
    setCheck(Check4, s.closeTag);

    // The rest lets pending events run before each step.
    const std::function<void()> pumpedSteps[] = {
        [&] {
            (s.closeTagVersion == 1 ? Option11 : Option12)->setChecked(true);
            restartDemonstration();
        },
        [&] { setCheck(Check8, s.wordWrap); },
        [&] { setCheck(Check9, s.autoSave); },
        [&] { setCheck(Check5, s.autoTag); },
        [&] { setCheck(Check6, s.autoAttribute); },
        [&] { setCheck(Check7, s.tagInsertGT); },
        [&] { Text2->setText(s.tagDuration); },
        [&] { Text3->setText(s.attributeDuration); },
        [&] {
            Text12->setText(s.valueDelay);
            setCheck(Check11, s.doValue);
        },
    };
    int pos = 52;
    for (const auto &step : pumpedSteps) {
        position(pos++);
        if (!pump())
            return false;
        step();
    }
    Combo2->setCurrentText(QStringLiteral("Tag"));
    return true;
}

OptionSettings frmOptions::chosenSettings() const
{
    OptionSettings s;
    s.autoSave = checkValue(Check9);
    s.wordWrap = checkValue(Check8);
    s.tagCase = checkValue(Check10);
    s.localHost = Text13->text();
    const QLineEdit *names[4] = {Text5, Text7, Text9, Text11};
    const QLineEdit *paths[4] = {Text4, Text6, Text8, Text10};
    for (int i = 0; i < 4; ++i) {
        s.browserName[i] = names[i]->text();
        s.browserPath[i] = paths[i]->text();
    }
    s.autoTag = checkValue(Check5);
    s.autoAttribute = checkValue(Check6);
    s.tagInsertGT = checkValue(Check7);
    s.tagDuration = Text2->text();
    s.attributeDuration = Text3->text();
    s.colorPicker = Option18->isChecked() ? 1 : Option17->isChecked() ? 2 : 3;
    s.closeTag = checkValue(Check4);
    s.closeTagVersion = Option11->isChecked() ? 1 : 2;
    s.refresh = checkValue(Check3);
    s.refreshNumber = Text1->text();
    const QRadioButton *startup[6] = {Option1, Option2, Option3, Option4, Option5, Option6};
    s.startup = 0;
    for (int i = 5; i >= 0; --i)
        if (startup[i]->isChecked())
            s.startup = i + 1;
    const ColorBox *boxes[5] = {Color1, Color2, Color3, Color4, Color5};
    for (int i = 0; i < 5; ++i)
        s.colors[i] = boxes[i]->BackColor();
    s.giveCorrectCase = checkValue(Check1);
    s.fontName = selectedText(List1);
    s.fontSize = selectedText(List2);
    const QRadioButton *languages[4] = {Option7, Option8, Option9, Option10};
    s.syntax = 0;
    for (int i = 0; i < 4; ++i)
        if (languages[i]->isChecked())
            s.syntax = i + 1;
    s.valueDelay = Text12->text();
    s.doValue = checkValue(Check11);
    return s;
}

QFrame *frmOptions::pageFor(const QString &nodeText) const
{
    for (const PageNode &n : kPageNodes)
        if (nodeText == QLatin1String(n.text))
            return this->*(n.page);
    return nullptr;
}

void frmOptions::TreeView1_NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return;
    QFrame *page = pageFor(node->text(0));
    if (!page)
        return; // a heading
    showPage(page);
    if (page == CloseTag)
        restartDemonstration();
}

void frmOptions::showPage(QFrame *page)
{
    Pages->setCurrentWidget(page);
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        QTreeWidgetItem *node = *it;
        if (pageFor(node->text(0)) != page)
            continue;
        if (TreeView1->currentItem() != node) {
            m_showingPage = true;
            if (QTreeWidgetItem *parent = node->parent())
                parent->setExpanded(true);
            TreeView1->setCurrentItem(node);
            m_showingPage = false;
        }
        Status->setText(node->text(0));
        return;
    }
}

void frmOptions::Combo2_Click()
{
    const QString text = Combo2->currentText();
    if (text == QLatin1String("Tag"))
        SubPages->setCurrentWidget(Picture5);
    if (text == QLatin1String("Attribute"))
        SubPages->setCurrentWidget(Picture2);
    if (text == QLatin1String("Value"))
        SubPages->setCurrentWidget(Picture6);
}

void frmOptions::Timer1_Timer()
{
    Label47->setText(TagCaseExample(checkValue(Check10)));
}

void frmOptions::Timer3_Timer()
{
    const ClosingTagStep step = NextClosingTagStep(Label52->text(), Option12->isChecked());
    Label52->setText(step.text);
    if (step.showBelow)
        Label53->show();
}

void frmOptions::restartDemonstration()
{
    Label53->hide();
    Label52->setText(QStringLiteral("_"));
}

void frmOptions::Option11_Click() { restartDemonstration(); }

void frmOptions::Option12_Click() { restartDemonstration(); }

void frmOptions::List1_Click()
{
    const QString name = selectedText(List1);
    if (name.isEmpty())
        return;
    QFont f = Label14->font();
    f.setFamily(name);
    Label14->setFont(f);
}

void frmOptions::List2_Click()
{
    const auto size = ReadDouble(selectedText(List2));
    if (!size || *size <= 0)
        return;
    QFont f = Label14->font();
    f.setPointSizeF(*size);
    Label14->setFont(f);
}

void frmOptions::ColorLabel_Click(int box)
{
    ColorBox *boxes[5] = {Color1, Color2, Color3, Color4, Color5};
    if (box < 1 || box > 5)
        return;
    ColorBox *target = boxes[box - 1];
    // Cancel keeps the colour the box had.
    if (const auto c = Prompts::instance().color(Units::colorFromValue(target->BackColor())))
        target->setBackColor(Units::valueFromColor(*c));
}

void frmOptions::Milliseconds_LostFocus(QLineEdit *box)
{
    if (ValidMilliseconds(box->text()))
        return;
    // The box's page, its node and its title, whatever the person clicked
    // on the way out of the box.
    showPage(box == Text1 ? Refresher : CompleteTag);
    MsgBox(QStringLiteral("Please enter a valid number (1 - 10000)"), MsgButtons::OkOnly, MsgIcon::Information);
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void frmOptions::VScroll1_Change()
{
    Picture4->move(0, -px(VScroll1->value()));
}

void frmOptions::Command4_Click()
{
    if (m_main)
        m_main->ShowHelpKeyword(QStringLiteral("OPTIONS"));
}

void frmOptions::cmdOk_Click()
{
    const OptionSettings chosen = chosenSettings();
    WriteOptionSettings(chosen);
    if (m_main) {
        if (frmDocument *doc = m_main->ActiveForm())
            ApplyEditorOptions(doc->rtfText, chosen);
        m_main->LoadBrowserMenu();
    }
    // The options are in use now; a settings file that cannot take them
    // would lose them at the end of this run without a word.
    QString file;
    if (!SettingsStore::sync(&file))
        MsgBox(QStringLiteral("The options could not be saved: '%1' cannot be written.\n\n"
                              "They apply until Tarnel is closed; the file keeps the options it had.")
                   .arg(file),
               MsgButtons::OkOnly, MsgIcon::Exclamation, AppTitle());
    close();
}

void frmOptions::cmdCancel_Click() { close(); }

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    // The check runs once the move of the focus is complete: a click that
    // left the box (on the tree, say) has then done its own work, and the
    // box's page comes to the front after it.
    if (event->type() == QEvent::FocusOut && !m_checking && !m_closing && !m_loading && isVisible()) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Leaving the window is not leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (QLineEdit *box : {Text1, Text2, Text3}) {
                if (watched != box)
                    continue;
                QTimer::singleShot(0, this, [this, box] {
                    if (m_checking || m_closing || !isVisible())
                        return;
                    // The message and the focus given back move the focus
                    // again; those moves check nothing.
                    m_checking = true;
                    Milliseconds_LostFocus(box);
                    m_checking = false;
                });
            }
        }
    }
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QLabel *labels[5] = {Label3, Label6, Label9, Label12, Label15};
        for (int i = 0; i < 5; ++i)
            if (watched == labels[i])
                ColorLabel_Click(i + 1);
    }
    if (watched == Picture3 && event->type() == QEvent::Resize)
        Picture4->setFixedWidth(Picture3->width());
    return QDialog::eventFilter(watched, event);
}

void frmOptions::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    QDialog::closeEvent(event);
}

void frmOptions::done(int result)
{
    m_closing = true;
    QDialog::done(result);
}
