/*
 * Gives a test its own program, settings and scratch folders inside one temporary directory and
 * points the program's global paths at them until the object is destroyed. The static methods find
 * test data and prepare the process around the making of QApplication.
 */
#include "support/testenv.h"

#include "composition.h"
#include "document/webprofile.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

TestEnv::TestEnv(bool seedData)
{
    // A test that builds a main window sees the program's windows and commands.
    ComposeProgram();
    QDir().mkpath(programFolder());
    QDir().mkpath(settingsFolder());
    QDir().mkpath(scratch());
    ProgramFolder::setPath(programFolder());
    ProgramFolder::setShippedDataPath(shippedData());
    SettingsStore::setFolder(settingsFolder());
    // Comes after both paths are set, because seeding copies from the one to the other.
    if (seedData)
        ProgramFolder::seed();
}

TestEnv::~TestEnv()
{
    // Runs before m_dir removes the folders, since members are destroyed after this body.
    SettingsStore::setFolder(QString());
    ProgramFolder::setPath(QString());
}

QString TestEnv::programFolder() const { return m_dir.path() + "/program"; }
QString TestEnv::settingsFolder() const { return m_dir.path() + "/config"; }
QString TestEnv::scratch() const { return m_dir.path() + "/scratch"; }

QString TestEnv::builtProgram()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/tarnel");
    return QFileInfo(program).isExecutable() ? program : QString();
}

QString TestEnv::fixtures()
{
    return QStringLiteral(TARNEL_FIXTURES);
}

QString TestEnv::shippedData()
{
    return QStringLiteral(TARNEL_TEST_DATA_DIR);
}

QByteArray TestEnv::readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TestEnv::writeFile(const QString &relative, const QByteArray &content) const
{
    const QString path = scratch() + "/" + relative;
    // Makes the folders in between, so "site/img/a.gif" works in an empty scratch folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

void TestEnv::prepareApplication()
{
    ComposeProgram();
    // OpenGL chosen as the program chooses it.
    ChooseOpenGlBeforeTheApplication();
    // A platform already set in the environment wins; otherwise no display is needed. Qt reads the
    // variable when QApplication is made, so it must be set before that.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
}

void TestEnv::applicationMade()
{
    OpenGlChosen();
}
