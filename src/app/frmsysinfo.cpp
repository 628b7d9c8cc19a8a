/*
 * Gathers facts about the system, the Qt libraries and the program as pairs of name and value, and
 * shows them in a two-column list. SystemInfoLines is the one source: the constructor fills the
 * list from it, and SystemInfoText joins the same pairs for the clipboard. Both are static and can
 * be used without the window. A new fact therefore needs adding in one place only.
 */
#include "app/frmsysinfo.h"

#include "platform/settingsstore.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

QList<QPair<QString, QString>> frmSysInfo::SystemInfoLines()
{
    QList<QPair<QString, QString>> out;
    auto add = [&](const char *name, const QString &value) { out.append({QString::fromLatin1(name), value}); };
    add("Program", QStringLiteral("%1 %2.%3.%4").arg(AppTitle()).arg(TARNEL_VERSION_MAJOR)
                       .arg(TARNEL_VERSION_MINOR).arg(TARNEL_VERSION_BUILD));
    add("Operating system", QSysInfo::prettyProductName());
    add("Kernel", QSysInfo::kernelType() + ' ' + QSysInfo::kernelVersion());
    add("Processor architecture", QSysInfo::currentCpuArchitecture());
    // This counts logical processors, so four cores with two threads each normally give 8.
    add("Processors", QString::number(QThread::idealThreadCount()));
    add("Program built for", QSysInfo::buildAbi());
    // The running library reports its own version here, while the next row holds the one fixed at
    // compile time; they differ when another shared Qt library is loaded.
    add("Qt version in use", QString::fromLatin1(qVersion()));
    add("Qt version built with", QStringLiteral(QT_VERSION_STR));
    add("Window system", QGuiApplication::platformName());
    // Without a primary screen the row is left out, so the number of rows is not fixed.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        add("Screen", QStringLiteral("%1 x %2 pixels, %3 dpi").arg(screen->size().width())
                          .arg(screen->size().height()).arg(qRound(screen->logicalDotsPerInch())));
    add("Language", QLocale::system().name());
    add("Computer name", QSysInfo::machineHostName());
    return out;
}

QString frmSysInfo::SystemInfoText()
{
    QString text;
    for (const auto &line : SystemInfoLines())
        text += line.first + QStringLiteral(": ") + line.second + '\n';
    return text;
}

frmSysInfo::frmSysInfo(QWidget *parent)
    : QDialog(parent)
{
    setObjectName("frmSysInfo");
    setWindowTitle(QStringLiteral("System Information"));
    // The window deletes itself once closed, so it must be created with new and no pointer to it
    // may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    lstInfo = new QTreeWidget(this);
    lstInfo->setObjectName("lstInfo");
    lstInfo->setColumnCount(2);
    lstInfo->setHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    lstInfo->setRootIsDecorated(false);
    for (const auto &line : SystemInfoLines())
        lstInfo->addTopLevelItem(new QTreeWidgetItem({line.first, line.second}));
    lstInfo->resizeColumnToContents(0);
    lstInfo->setMinimumSize(460, 260);

    cmdCopy = new QPushButton(QStringLiteral("&Copy"), this);
    cmdCopy->setObjectName("cmdCopy");
    // Keeps Enter on the default OK button even while Copy has the focus.
    cmdCopy->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdCopy);
    buttons->addWidget(cmdOK);
    auto *root = new QVBoxLayout(this);
    root->addWidget(lstInfo, 1);
    root->addLayout(buttons);

    // The facts are gathered again at each click, so the copied text can differ from the list if,
    // say, the screen has changed since.
    connect(cmdCopy, &QPushButton::clicked, this, [] {
        QApplication::clipboard()->setText(SystemInfoText());
    });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}
