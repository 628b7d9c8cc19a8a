#include "web/openurl.h"

#include "dialogs/elements/recentaddresses.h"
#include "document/codehighlight.h"
#include "document/frmdocument.h"
#include "platform/prompts.h"
#include "platform/settingsstore.h"
#include "platform/transferclient.h"
#include "platform/webpage.h"
#include "shell/mainwindow.h"
#include "web/openurlhistory.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The texts of a list control's rows (the address box's list or the hidden list).
QStringList rowTexts(const QAbstractItemModel *model)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

} // namespace

OpenUrl::OpenUrl(MainWindow *main)
    : InsertDialog(main, "OpenUrl", QStringLiteral("Open from web"))
{
    // Modeless beside the documents: the person may work on while it is up.
    setModal(false);

    Label1 = named(new QLabel(QStringLiteral("URL to open:"), this), "Label1");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumWidth(px(4500));
    Command1 = makeButton("Command1", QStringLiteral("Open"));
    Command2 = makeButton("Command2", QStringLiteral("Close"));
    Check1 = named(new QCheckBox(QStringLiteral("Keep this window open"), this), "Check1");
    Label2 = named(new QLabel(QStringLiteral("Status:"), this), "Label2");
    List1 = named(new QListWidget(this), "List1");
    List1->setMinimumHeight(px(1800));
    List2 = named(new QListWidget(this), "List2");
    List2->hide();
    Image1 = named(new QLabel(this), "Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DriveNetIcon).pixmap(px(480), px(480)));
    Image1->setFixedSize(px(480), px(480));
    Image1->setScaledContents(true);
    for (QPushButton *b : {Command1, Command2})
        b->setFixedSize(px(1215), px(375));

    auto *grid = new QGridLayout(this);
    const int m = px(120);
    grid->setContentsMargins(m, m, m, m);
    grid->addWidget(Image1, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(Combo1, 1, 1);
    grid->addWidget(Command1, 0, 2);
    grid->addWidget(Command2, 1, 2);
    grid->addWidget(Check1, 2, 1);
    grid->addWidget(Label2, 3, 1);
    grid->addWidget(List1, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(Command1, &QPushButton::clicked, this, &OpenUrl::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &OpenUrl::Command2_Click);

    Form_Load();
}

void OpenUrl::Form_Load()
{
    const OpenUrlHistory::Lists lists = OpenUrlHistory::Split(RecentAddresses::read());
    Combo1->addItems(lists.web);
    List2->addItems(lists.other);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QStringLiteral("http://"));
}

void OpenUrl::Command1_Click()
{
    if (m_fetching)
        return;
    List1->clear();
    const QString address = Combo1->currentText();
    if (address.isEmpty())
        return;
    if (address == QLatin1String("http://")) {
        MsgBox(QStringLiteral("Please enter a URL\r\nOperation has been canceled"), MsgButtons::OkOnly,
               MsgIcon::Information, AppTitle());
        return;
    }

    m_main->LoadNewDoc();
    QPointer<frmDocument> doc = m_main->ActiveForm();
    // What comes from the web reaches nothing of the disk.
    if (doc)
        doc->setFromWeb(true);
    QPointer<TransferClient> inet = m_main->Inet1;
    if (!inet)
        return;

    // Nothing came (a failure, or the window closed during the fetch): the
    // document made for the page goes again, unless the person has typed
    // into it meanwhile.
    MainWindow *main = m_main;
    const auto dropDocument = [&doc, main] {
        if (doc && !doc->isModified() && doc->rtfText->Text().isEmpty())
            main->closeDocument(doc);
    };
    // The fetch waits here while window events still run: the window can be
    // closed meanwhile, so after it only the guard may be read.
    QPointer<OpenUrl> self(this);
    m_fetching = true;
    Command1->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QByteArray contentType;
    QByteArray body = inet->FetchBytes(address, &contentType);
    const bool failed = !inet || inet->failed();
    const QString error = inet ? inet->errorString() : QString();
    QApplication::restoreOverrideCursor();
    if (!self || m_closing) {
        dropDocument();
        return;
    }
    m_fetching = false;
    Command1->setEnabled(true);

    if (failed) {
        dropDocument();
        MsgBox(QStringLiteral("Could not open %1\r\n%2").arg(address, error), MsgButtons::OkOnly,
               MsgIcon::Critical, AppTitle());
        return;
    }
    if (doc) {
        // The page goes in as a file does: in its own encoding, which it keeps
        // when saved, and a large one piece by piece while the window stays live.
        QString notice;
        const TextFormat format = WebPage::Format(body, contentType, &notice);
        doc->rtfText->LoadBytes(std::move(body), format, notice);
    }

    const QString typed = Combo1->currentText();
    Combo1->addItem(address);
    Combo1->setEditText(typed);
    if (Check1->isChecked())
        return;
    RecentAddresses::rewriteAndTell(OpenUrlHistory::ToWrite(rowTexts(Combo1->model()), rowTexts(List2->model())));
    close();
}

void OpenUrl::Command2_Click()
{
    close();
}

void OpenUrl::closeEvent(QCloseEvent *event)
{
    if (m_fetching) {
        m_closing = true;
        if (m_main->Inet1)
            m_main->Inet1->abort();
    }
    InsertDialog::closeEvent(event);
}
