/*
 * Fills a sorted list with the controls found under the registry's CLSID key and turns the
 * selected one into a tag at the caret. The constructor builds the widgets and connects two
 * timers: Timer1 calls DisplayCOMComponents, which collects the class keys, and m_step then calls
 * scanNext to read them one at a time. Each control found goes into the visible List1 and, at one
 * shared row, into the hidden List2, List3 and List4. OK finds that row again by name and takes
 * the identifier from it.
 */
#include "dialogs/page/frmactivex.h"

#include "dialogs/page/activexcontrols.h"
#include "document/insertroutines.h"
#include "platform/intervaltimer.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

using namespace ActiveXControls;

namespace {

// Where the spin bars start: the boxes then show 80.
constexpr int kSpinStart = 32687;

// Calls onLeave when the box loses the keyboard focus. The box is its parent, so the watcher lives
// exactly as long as the box it filters.
class SpinFocusWatcher : public QObject
{
public:
    SpinFocusWatcher(QLineEdit *box, std::function<void()> onLeave)
        : QObject(box), m_onLeave(std::move(onLeave))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_onLeave();
        // False passes the event on, so the box still does its own focus handling.
        return false;
    }

private:
    std::function<void()> m_onLeave;
};

} // namespace

frmActiveX::frmActiveX(MainWindow *main)
    : InsertDialog(main, "frmActiveX", QStringLiteral("Insert ActiveX"))
{
    TabStrip1 = named(new QTabBar(this), "TabStrip1");
    TabStrip1->addTab(QStringLiteral("&Object"));
    TabStrip1->addTab(QStringLiteral("&Insert"));
    TabStrip1->setCurrentIndex(0);

    List1 = named(new QListWidget(this), "List1");
    List1->setSortingEnabled(true);
    List1->setMinimumSize(px(3600), px(2400));
    // The rows of the listed controls, newest first; never shown.
    List2 = named(new QListWidget(this), "List2");
    List3 = named(new QListWidget(this), "List3");
    List4 = named(new QListWidget(this), "List4");
    for (QListWidget *hidden : {List2, List3, List4})
        hidden->hide();

    Option1 = named(new QRadioButton(QStringLiteral("Class ID"), this), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("Prog ID"), this), "Option2");
    // Radio buttons with one parent exclude each other, so OK needs to ask only Option2.
    Option1->setChecked(true);

    Text1 = named(new QLineEdit(QStringLiteral("80"), this), "Text1");
    Text2 = named(new QLineEdit(QStringLiteral("80"), this), "Text2");
    VScroll1 = named(new QScrollBar(Qt::Vertical, this), "VScroll1");
    VScroll2 = named(new QScrollBar(Qt::Vertical, this), "VScroll2");
    for (QScrollBar *bar : {VScroll1, VScroll2}) {
        // The range comes before the value, because a scroll bar clamps its value to the range it
        // has at that moment.
        bar->setRange(0, SpinMax);
        bar->setValue(kSpinStart);
        bar->setSingleStep(1);
        bar->setFixedHeight(px(315));
    }
    for (QLineEdit *box : {Text1, Text2})
        box->setFixedWidth(px(855));
    // Paired only after the bars have their start value; otherwise setting it would already write
    // to the boxes.
    pairSpin(Text1, VScroll1);
    pairSpin(Text2, VScroll2);

    auto *ident = new QVBoxLayout;
    ident->addWidget(Option1);
    ident->addWidget(Option2);
    auto *size = new QGridLayout;
    size->addWidget(new QLabel(QStringLiteral("Height"), this), 0, 0);
    size->addWidget(Text1, 0, 1);
    size->addWidget(VScroll1, 0, 2);
    size->addWidget(new QLabel(QStringLiteral("Width"), this), 1, 0);
    size->addWidget(Text2, 1, 1);
    size->addWidget(VScroll2, 1, 2);
    auto *side = new QVBoxLayout;
    side->addLayout(ident);
    side->addSpacing(px(120));
    side->addLayout(size);
    side->addStretch();
    auto *content = new QHBoxLayout;
    content->addWidget(List1, 1);
    content->addLayout(side);
    auto *fields = new QVBoxLayout;
    fields->setSpacing(0);
    fields->addWidget(TabStrip1);
    auto *page = new QGroupBox(this);
    page->setLayout(content);
    fields->addWidget(page, 1);

    Command1 = makeButton("Command1", QStringLiteral("&OK"));
    Command2 = makeButton("Command2", QStringLiteral("&Cancel"));
    layOut(fields, {Command1, Command2});
    setDefaultButton(Command1);
    fixClientSize(7200, 3600);

    connect(Command1, &QPushButton::clicked, this, &frmActiveX::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmActiveX::Command2_Click);

    m_step = new QTimer(this);
    m_step->setObjectName("ScanStep");
    // A zero interval fires once per turn of the event loop, between other events.
    m_step->setInterval(0);
    connect(m_step, &QTimer::timeout, this, &frmActiveX::scanNext);

    Timer1 = new IntervalTimer(this, QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmActiveX::Timer1_Timer);
    Timer1->setInterval(1);
}

void frmActiveX::pairSpin(QLineEdit *box, QScrollBar *bar)
{
    connect(bar, &QScrollBar::valueChanged, box, [box](int value) { box->setText(SpinText(value)); });
    // The box keeps what was typed; only the bar follows it.
    auto follow = [box, bar] {
        // Text that yields no number leaves the bar where it was.
        if (const std::optional<int> value = SpinValue(box->text())) {
            // Without the blocker the bar's valueChanged would write SpinText back into the box
            // while the person is still typing.
            const QSignalBlocker quiet(bar);
            bar->setValue(*value);
        }
    };
    connect(box, &QLineEdit::textChanged, bar, follow);
    new SpinFocusWatcher(box, follow);
}

bool frmActiveX::GetKeyValue(quint32 keyRoot, const QString &keyName, const QString &subKeyRef,
                             QString &keyVal) const
{
    // The qualified name is needed: inside the class the member of the same name hides the free
    // function. m_registry is filled by DisplayCOMComponents; before that it is as
    // default-constructed.
    return ActiveXControls::GetKeyValue(m_registry, keyRoot, keyName, subKeyRef, keyVal);
}

bool frmActiveX::EnumerateSections(quint32 classKey, const QString &sectionKey, QStringList &sections,
                                   int &count) const
{
    return ActiveXControls::EnumerateSections(m_registry, classKey, sectionKey, sections, count);
}

void frmActiveX::Timer1_Timer()
{
    Timer1->setInterval(0);
    DisplayCOMComponents();
}

void frmActiveX::DisplayCOMComponents()
{
    List1->clear();
    m_registry = WineRegistry::classesRoot();
    int count = 0;
    EnumerateSections(HKEY_CLASSES_ROOT, QStringLiteral("CLSID"), m_classKeys, count);
    m_next = 0;
    // With no keys the step timer never starts, and scanning() is false at once.
    if (!m_classKeys.isEmpty())
        m_step->start();
}

bool frmActiveX::scanning() const
{
    return m_next < m_classKeys.size();
}

void frmActiveX::scanNext()
{
    // Stopping takes a turn of its own: three keys need three reading turns and a fourth that
    // stops the timer.
    if (!scanning()) {
        m_step->stop();
        return;
    }
    if (const std::optional<Control> control = ReadControl(m_registry, m_classKeys.at(m_next))) {
        List1->addItem(control->name);
        // The three hidden lists must all insert at 0 to stay in step. After A and then B are
        // read, B is row 0 and A is row 1 in each of them.
        List2->insertItem(0, control->name);
        List3->insertItem(0, control->classId);
        List4->insertItem(0, control->progId);
    }
    // Advances also when the key gave no control; otherwise the scan would read the same key
    // forever.
    ++m_next;
}

void frmActiveX::Command1_Click()
{
    const QListWidgetItem *chosen = List1->currentItem();
    // A list can have a current item that is not selected; that counts as no choice, and the
    // dialog closes without inserting.
    if (!chosen || !chosen->isSelected()) {
        close();
        return;
    }
    QStringList names;
    for (int i = 0; i < List2->count(); ++i)
        names << List2->item(i)->text();
    // List1 is sorted while List2 runs newest first, so a row number from List1 would point at the
    // wrong identifier.
    const int row = FindRow(names, chosen->text());
    if (row < 0) {
        close();
        return;
    }
    List2->setCurrentRow(row);
    TagChoices c;
    c.insertTab = TabStrip1->currentIndex() != 0;
    c.progId = Option2->isChecked();
    c.name = chosen->text();
    // The same row serves both lists: List4 holds the prog IDs, List3 the class IDs.
    c.identifier = (c.progId ? List4 : List3)->item(row)->text();
    c.height = Text1->text();
    c.width = Text2->text();
    InsertAtCaret(BuildTag(c));
    close();
}

void frmActiveX::Command2_Click()
{
    close();
}
