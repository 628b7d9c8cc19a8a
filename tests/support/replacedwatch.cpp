/*
 * Compares the inode number behind the watched name with that of a hard link made beside it.
 */
#include "support/replacedwatch.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {

qulonglong inodeOf(const QByteArray &path)
{
    struct stat st {};
    // A path that stat cannot read gives 0, so a deleted file differs from a held one.
    return ::stat(path.constData(), &st) == 0 ? qulonglong(st.st_ino) : 0;
}

} // namespace

ReplacedWatch::ReplacedWatch(const QString &path)
    : m_path(QFile::encodeName(path))
    , m_heldPath(m_path + ".held")
{
    ::unlink(m_heldPath.constData());
    m_held = ::link(m_path.constData(), m_heldPath.constData()) == 0;
}

ReplacedWatch::~ReplacedWatch()
{
    if (m_held)
        ::unlink(m_heldPath.constData());
}

bool ReplacedWatch::replaced() const
{
    return inodeOf(m_path) != inodeOf(m_heldPath);
}
