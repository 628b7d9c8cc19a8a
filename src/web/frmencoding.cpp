/*
 * Offers character-set names in a list beside a free text field and passes the name in the field
 * to the editor. The field starts with the stored setting, a click in the list replaces it, and
 * the OK label saves it and hands it to the active document. A label has no click signal, so an
 * event filter turns a mouse release on it into one.
 */
#include "web/frmencoding.h"

#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/settingsstore.h"
#include "platform/units.h"
#include "shell/mainwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
int px(double twips) { return Units::twipsToPixels(twips); }
} // namespace

QStringList frmEncoding::names()
{
    // "windows-1256" stands twice: the list has always offered it so.
    return {QStringLiteral("big5"),         QStringLiteral("gb2312"),       QStringLiteral("iso-8859-1"),
            QStringLiteral("iso-8859-2"),   QStringLiteral("iso-8859-9"),   QStringLiteral("koi8-r"),
            QStringLiteral("koi8-ru"),      QStringLiteral("ks_c_5601-1987"), QStringLiteral("shift_jis"),
            QStringLiteral("utf-8"),        QStringLiteral("windows-1250"), QStringLiteral("windows-1251"),
            QStringLiteral("windows-1253"), QStringLiteral("windows-1255"), QStringLiteral("windows-1256"),
            QStringLiteral("windows-1256"), QStringLiteral("windows-1257"), QStringLiteral("windows-1258"),
            QStringLiteral("windows-874")};
}

frmEncoding::frmEncoding(MainWindow *main)
    : QWidget(MainWindow::owner(main), Qt::Tool | Qt::FramelessWindowHint)
    , m_main(main)
{
    setObjectName(QStringLiteral("frmEncoding"));
    setAttribute(Qt::WA_DeleteOnClose);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->addItems(names());
    // A label that works as a button: it answers a click, not the keyboard.
    Label1 = new QLabel(QStringLiteral("OK"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFrameShape(QFrame::Panel);
    Label1->setFrameShadow(QFrame::Raised);
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);

    auto *column = new QVBoxLayout(this);
    const int m = px(60);
    column->setContentsMargins(m, m, m, m);
    column->addWidget(Text1);
    column->addWidget(List1, 1);
    column->addWidget(Label1);
    resize(px(2400), px(3000));

    // The stored name is shown as it stands, even when the list does not hold it; "windows-1250"
    // is used while nothing is stored.
    Text1->setText(GetSetting("Editor", "Encoding", "windows-1250"));
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
}

void frmEncoding::List1_Click()
{
    if (QListWidgetItem *item = List1->currentItem())
        Text1->setText(item->text());
}

// Takes the field, not the list row, so a typed name counts as much as a picked one. The setting
// is saved even with no main window or no active document; only the CharCode call is skipped then.
void frmEncoding::Label1_Click()
{
    const QString name = Text1->text();
    SaveSetting("Editor", "Encoding", name);
    if (frmDocument *doc = m_main ? m_main->ActiveForm() : nullptr)
        doc->rtfText->CharCode(name);
    close();
}

bool frmEncoding::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Qt sends the release to the widget that got the press, even when the pointer has since
        // left it. The rectangle test therefore lets the person cancel by dragging off the label.
        if (mouse->button() == Qt::LeftButton && Label1->rect().contains(mouse->position().toPoint())) {
            Label1_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
