#include "web/frmcheckupdates.h"

#include "platform/chosenname.h"
#include "platform/intervaltimer.h"
#include "platform/prompts.h"
#include "platform/transferclient.h"
#include "web/transferstate.h"
#include "widgets/wrappingitemdelegate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadialGradient>

namespace {

const QString kCheckNow = QStringLiteral("Check Now");
const QString kDownloadNow = QStringLiteral("&Download Now!");

// A gold coin, drawn rather than shipped: the animation squeezes it flat and
// back, so it reads as turning.
QPixmap CoinPicture(int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(size * 0.35, size * 0.35, size * 0.7);
    g.setColorAt(0, QColor(255, 240, 150));
    g.setColorAt(1, QColor(200, 150, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(140, 100, 10), qMax(1, size / 16)));
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    p.setPen(QPen(QColor(140, 100, 10), qMax(1, size / 12)));
    QFont f = p.font();
    f.setPixelSize(size / 2);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("T"));
    return pm;
}

QFrame *Separator(QWidget *parent, const char *name, QPalette::ColorRole role)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(role);
    return line;
}

} // namespace

frmCheckUpdates::frmCheckUpdates(MainWindow *main)
    : InsertDialog(main, "frmCheckUpdates", QStringLiteral("Check For Updates"))
{
    // The controls stand where the window was designed; the busy picture is
    // moved by its timer, so no layout may place it.
    List1 = named(new QListWidget(this), "List1");
    List1->setGeometry(px(720), px(120), px(5535), px(1815));
    // The status lines are sentences: they wrap to show them whole.
    List1->setItemDelegate(new WrappingItemDelegate(List1));
    Image1 = named(new QLabel(this), "Image1");
    Image1->setScaledContents(true);
    Image1->setPixmap(CoinPicture(px(480)));
    Command2 = makeButton("Command2", kDownloadNow);
    // Wide enough for the longer of its two captions; it grows to the left,
    // keeping its gap to Close.
    const int actionWidth = qMax(px(1335), Command2->sizeHint().width());
    Command2->setText(kCheckNow);
    Command2->setGeometry(px(3480 + 1335) - actionWidth, px(2280), actionWidth, px(375));
    Command1 = makeButton("Command1", QStringLiteral("&Close"));
    Command1->setGeometry(px(4920), px(2280), px(1335), px(375));
    Line3 = Separator(this, "Line3", QPalette::Dark);
    Line3->setGeometry(px(120), px(2100), px(6135), 1);
    Line4 = Separator(this, "Line4", QPalette::Light);
    Line4->setGeometry(px(120), px(2100) + 1, px(6135), 1);
    Text1 = named(new QPlainTextEdit(this), "Text1");
    Text1->hide();
    Inet1 = named(new TransferClient(this), "Inet1");
    Timer1 = new IntervalTimer(this, QStringLiteral("Timer1"));
    placeImage();
    setFixedSize(px(6390), px(2745));

    connect(Command1, &QPushButton::clicked, this, &frmCheckUpdates::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCheckUpdates::Command2_Click);
    connect(Inet1, &TransferClient::StateChanged, this, &frmCheckUpdates::Inet1_StateChanged);
    connect(Inet1, &TransferClient::DownloadProgress, this, &frmCheckUpdates::downloadProgress);
    connect(Timer1, &QTimer::timeout, this, &frmCheckUpdates::Timer1_Timer);
}

void frmCheckUpdates::addLine(const QString &text)
{
    List1->insertItem(0, text);
}

void frmCheckUpdates::placeImage()
{
    Image1->setGeometry(px(m_coin.left), px(120), px(m_coin.width), px(480));
}

void frmCheckUpdates::Command1_Click()
{
    close();
}

void frmCheckUpdates::Command2_Click()
{
    if (m_busy)
        return;
    if (Command2->text() == kCheckNow)
        check();
    else
        download();
}

void frmCheckUpdates::Inet1_StateChanged(int State)
{
    const QString text = TransferStateText(State);
    if (!text.isEmpty())
        addLine(text);
}

void frmCheckUpdates::Timer1_Timer()
{
    m_coin.step();
    placeImage();
}

void frmCheckUpdates::check()
{
    Timer1->setInterval(5);
    List1->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_busy = true;
    Command2->setEnabled(false);

    // The fetch waits here while window events (the state lines, the
    // animation, the Close button) still run; the window may be gone after it.
    QPointer<frmCheckUpdates> self(this);
    const QString text = Inet1->OpenURL(UpdateCheck::Location() + QStringLiteral("version.txt"));
    QApplication::restoreOverrideCursor();
    if (!self)
        return;
    m_busy = false;
    Command2->setEnabled(true);
    // A failed fetch has said so in its state line; only a fetched file is
    // compared with the version.
    if (!m_closing && !Inet1->failed()) {
        m_fetched = text;
        // The hidden box holds the version as the verdict shows it, never the
        // file whole: a text box lays a line of megabytes out for seconds, and
        // the window takes no click meanwhile.
        Text1->setPlainText(UpdateCheck::ShownVersion(text));
        Text1_Change();
    }
    Timer1->setInterval(0);
    m_coin.rest();
    placeImage();
}

void frmCheckUpdates::Text1_Change()
{
    const UpdateCheck::Verdict verdict = UpdateCheck::Judge(m_fetched);
    for (const QString &line : verdict.lines)
        addLine(line);
    if (verdict.newer)
        Command2->setText(kDownloadNow);
    List1->setCurrentRow(0);
}

void frmCheckUpdates::download()
{
    addLine(QString());
    addLine(QStringLiteral("Starting downloading..."));
    addLine(QStringLiteral("Do NOT close this window before the download is completed!!"));

    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filter = QStringLiteral("Zip Archives (*.zip);;All Files (*)");
    request.fileName = QStringLiteral("tarnel.zip");
    request.defaultSuffix = QStringLiteral("zip");
    QPointer<frmCheckUpdates> self(this);
    const std::optional<QString> file = Prompts::instance().saveFile(request);
    if (!self || m_closing)
        return;
    if (!file || file->isEmpty()) {
        addLine(QStringLiteral("Download canceled."));
        return;
    }

    // The name was just chosen: a link there is asked about before anything
    // is fetched, and nothing that comes to it meanwhile is written through.
    const ChosenName::Save chosen =
        ChosenName::at(*file, WrittenThing::by(QStringLiteral("the download"), QStringLiteral("Download Now!")))
            .plan(true);
    if (!self || m_closing)
        return;
    if (chosen.step != ChosenName::Save::Step::Write) {
        addLine(chosen.refusal.isEmpty() ? QStringLiteral("Download canceled.")
                                         : QStringLiteral("Download failed: ") + chosen.refusal);
        return;
    }

    m_busy = true;
    m_downloading = true;
    m_progressStep = -1;
    Command2->setEnabled(false);
    // Nothing downloaded is opened, unpacked or run: the archive is only saved.
    const bool saved = Inet1->Download(UpdateCheck::Location() + QStringLiteral("tarnel.zip"), chosen.target,
                                       chosen.expected());
    if (!self)
        return;
    m_busy = false;
    m_downloading = false;
    Command2->setEnabled(true);
    if (m_closing)
        return;
    if (saved)
        addLine(QStringLiteral("Download complete: ") + QDir::toNativeSeparators(*file));
    else
        addLine(QStringLiteral("Download failed: ") + Inet1->errorString());
    List1->setCurrentRow(0);
}

void frmCheckUpdates::downloadProgress(qint64 received, qint64 total)
{
    if (!m_downloading || received <= 0)
        return;
    // A line for every tenth of the archive (or every megabyte when its size
    // is not known), so a long download neither floods the list nor stays mute.
    const int step = total > 0 ? int(received * 10 / total) : int(received >> 20);
    if (step == m_progressStep)
        return;
    m_progressStep = step;
    addLine(total > 0 ? QStringLiteral("Downloaded %1 of %2 bytes").arg(received).arg(total)
                      : QStringLiteral("Downloaded %1 bytes").arg(received));
}

void frmCheckUpdates::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        m_closing = true;
        Inet1->abort();
    }
    InsertDialog::closeEvent(event);
}
