#include "platform/atomicfile.h"

#include <QFileInfo>
#include <QSaveFile>

AtomicFile::AtomicFile(const QString &path)
    : m_path(path)
{
}

AtomicFile::~AtomicFile()
{
    cancel();
}

void AtomicFile::fail(const QString &fallback)
{
    m_failed = true;
    const QString said = m_file ? m_file->errorString() : QString();
    // Qt's "Unknown error" tells the person nothing the step does not.
    m_error = said.isEmpty() || said == QLatin1String("Unknown error") ? fallback : said;
}

bool AtomicFile::open()
{
    m_failed = false;
    m_error.clear();
    m_file = std::make_unique<QSaveFile>(m_path);
    const QFileInfo folder(QFileInfo(m_path).absolutePath());
    if (!folder.isDir()) {
        m_failed = true;
        m_error = QStringLiteral("The folder '%1' does not exist.").arg(folder.filePath());
        m_file.reset();
        return false;
    }
    // Unbuffered: a failing write (a full disk, a size limit) is seen here
    // and never first inside commit(), which would still put the cut file in
    // place of the old one.
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(QStringLiteral("The file could not be created."));
        m_file.reset();
        return false;
    }
    return true;
}

bool AtomicFile::write(QByteArrayView bytes)
{
    if (!m_file || m_failed)
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = m_file->write(bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            fail(QStringLiteral("The file could not be written."));
            return false;
        }
        done += n;
    }
    return true;
}

bool AtomicFile::commit()
{
    if (!m_file || m_failed) {
        cancel();
        return false;
    }
    if (!m_file->flush() || m_file->error() != QFileDevice::NoError) {
        fail(QStringLiteral("The file could not be written."));
        cancel();
        return false;
    }
    if (!m_file->commit()) {
        fail(QStringLiteral("The new file could not take the old one's place."));
        m_file.reset();
        return false;
    }
    m_file.reset();
    return true;
}

void AtomicFile::cancel()
{
    if (!m_file)
        return;
    m_file->cancelWriting();
    m_file.reset();
}

bool AtomicFile::writeWhole(const QString &path, QByteArrayView bytes, QString *error)
{
    AtomicFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.error();
    return false;
}
