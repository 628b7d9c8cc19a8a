#include "platform/chosenname.h"

#include "platform/prompts.h"
#include "platform/settingsstore.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <cstring>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An absolute folder as the system reaches it now, every link on the way
// resolved; a part that is not there yet is kept as named, after the part
// that is.
QString reachedNow(const QString &folder)
{
    QString rest;
    QString at = folder;
    for (;;) {
        const QString reached = QFileInfo(at).canonicalFilePath();
        if (!reached.isEmpty())
            return (reached == QLatin1String("/") ? QString() : reached) + rest;
        const qsizetype slash = at.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return folder;
        rest.prepend(at.mid(slash));
        at.truncate(slash);
    }
}

// Where a save through the link at target (in a folder reached with no link
// on the way) ends: the chain of links followed to its last name, in its
// folder as reached now. Empty, with *error, when that is no place for a file.
QString endOfLinks(const QString &target, QString *error)
{
    QString at = target;
    for (int depth = 0; depth < 40; ++depth) {
        QByteArray says(PATH_MAX, '\0');
        const ssize_t n = ::readlink(QFile::encodeName(at).constData(), says.data(), size_t(says.size()));
        if (n < 0)
            return at;  // no link (a file, or nothing yet): the chain ends here
        QString next = QFile::decodeName(says.first(n));
        if (!next.startsWith(QLatin1Char('/')))
            next.prepend(at.left(at.lastIndexOf(QLatin1Char('/')) + 1));
        const qsizetype slash = next.lastIndexOf(QLatin1Char('/'));
        const QString name = next.mid(slash + 1);
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
            *error = QStringLiteral("it leads to a folder");
            return QString();
        }
        const QString folder = QFileInfo(slash == 0 ? QStringLiteral("/") : next.left(slash)).canonicalFilePath();
        if (folder.isEmpty()) {
            *error = QStringLiteral("the folder it leads into does not exist");
            return QString();
        }
        at = (folder == QLatin1String("/") ? QString() : folder) + QLatin1Char('/') + name;
    }
    *error = QString::fromLocal8Bit(std::strerror(ELOOP));
    return QString();
}

// The account name of a user id, or the id itself when it has none.
QString userName(unsigned uid)
{
    if (const passwd *pw = ::getpwuid(uid))
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(uid);
}

} // namespace

ChosenName ChosenName::at(const QString &path)
{
    ChosenName name;
    const QFileInfo info(path);
    name.m_path = info.absoluteFilePath();
    name.m_target = reachedNow(info.absolutePath()) + QLatin1Char('/') + info.fileName();
    name.m_given = DiskLook::at(name.m_target);
    // The folders on the way as named, each looked at without following it:
    // a link there that neither the person nor the administrator made could
    // lead the file into a folder of someone else's choosing.
    const uid_t me = ::geteuid();
    QString at;
    for (const QString &part : info.absolutePath().split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + part;
        struct stat st {};
        if (::lstat(QFile::encodeName(at).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            continue;
        if (st.st_uid == me || st.st_uid == 0)
            continue;
        QByteArray says(PATH_MAX, '\0');
        const ssize_t n = ::readlink(QFile::encodeName(at).constData(), says.data(), size_t(says.size()));
        name.m_folderLinks.append(FolderLink{at, n > 0 ? QFile::decodeName(says.first(n)) : QString(),
                                             unsigned(st.st_uid)});
    }
    return name;
}

bool ChosenName::writeWhole(QByteArrayView bytes, QString *error) const
{
    const Save save = plan(true);
    if (save.step != Save::Step::Write) {
        if (error)
            *error = save.refusal;
        return false;
    }
    return AtomicFile::writeWhole(save.target, save.expected(), bytes, error);
}

ChosenName::Save ChosenName::plan(bool asks) const
{
    Save out;
    auto write = [&](const QString &target, std::optional<FileIdentity> file) {
        out.step = Save::Step::Write;
        out.target = target;
        out.file = file;
        return out;
    };
    auto refuse = [&](const QString &why) {
        out.step = asks ? Save::Step::Refused : Save::Step::Left;
        out.refusal = why;
        return out;
    };
    auto declined = [&] {
        out.step = Save::Step::Declined;
        return out;
    };
    // Another user's link on the way, there when the name was given: the
    // person says whether the file goes where it leads before anything does.
    if (!m_folderLinks.isEmpty()) {
        if (!asks)
            return out;
        const FolderLink &link = m_folderLinks.first();
        const QString folder = m_target.left(m_target.lastIndexOf(QLatin1Char('/')));
        if (MsgBox(QStringLiteral("The folder '%1' on the way to '%2' is a link to '%3', made by another user (%4). "
                                  "Saving there puts the file in '%5'.\n\nDo you want to save through the link?")
                       .arg(link.link, m_path, link.leadsTo, userName(link.owner), folder.isEmpty() ? QStringLiteral("/") : folder),
                   MsgButtons::YesNo, MsgIcon::Exclamation, AppTitle(), MsgDefault::Second)
            != MsgResult::Yes)
            return declined();
    }
    const DiskLook now = DiskLook::at(m_target);
    switch (now.kind) {
    case DiskLook::Kind::Missing:
        // Still free: a new file, made only while it stays so.
        return write(m_target, std::nullopt);
    case DiskLook::Kind::File:
        if (m_given.kind == DiskLook::Kind::File && now.now.file == m_given.now.file)
            return write(m_target, now.now.file);
        // Someone else's file came to the name: theirs is not lost unasked.
        if (!asks)
            return out;
        if (MsgBox(QStringLiteral("Another program has put a file at '%1' since the page was given that name.\n\n"
                                  "Do you want to overwrite it?")
                       .arg(m_path),
                   MsgButtons::YesNo, MsgIcon::Exclamation, AppTitle(), MsgDefault::Second)
            != MsgResult::Yes)
            return declined();
        return write(m_target, now.now.file);
    case DiskLook::Kind::Other:
        return refuse(QStringLiteral("'%1' is not a file: something else (a folder, a device) stands at that name. "
                                     "Nothing was written; use Save As to save the page under a name you choose.")
                          .arg(m_path));
    case DiskLook::Kind::Unreachable:
        return refuse(now.error);
    case DiskLook::Kind::Link:
        break;
    }
    // A link that came since the name was given (at it, or at a folder on
    // the way) is never gone through.
    const bool atTheName = now.link == m_target;
    if (!atTheName || m_given.kind != DiskLook::Kind::Link)
        return refuse(LinkRefusal(atTheName ? m_path : now.link, now.leadsTo, m_path, true));
    // The name was a link when it was given: the person says whether the page
    // goes where it leads, told where that is, before anything goes there.
    if (!asks)
        return out;
    QString why;
    const QString end = endOfLinks(m_target, &why);
    const DiskLook there = end.isEmpty() ? DiskLook() : DiskLook::at(end);
    if (end.isEmpty() || (there.kind != DiskLook::Kind::File && there.kind != DiskLook::Kind::Missing)) {
        if (why.isEmpty())
            why = there.kind == DiskLook::Kind::Unreachable ? there.error
                                                             : QStringLiteral("no file can be written where it leads");
        return refuse(QStringLiteral("'%1' is a link to '%2', and %3. Nothing was written; use Save As to save the "
                                     "page under a name you choose.")
                          .arg(m_path, now.leadsTo, why));
    }
    const bool exists = there.kind == DiskLook::Kind::File;
    const QString question = exists
        ? QStringLiteral("'%1' is a link to '%2'. Saving the page there writes over the file '%3'.\n\n"
                         "Do you want to save through the link?")
        : QStringLiteral("'%1' is a link to '%2', where there is no file yet. Saving the page there makes a new "
                         "file '%3'.\n\nDo you want to save through the link?");
    if (MsgBox(question.arg(m_path, now.leadsTo, end), MsgButtons::YesNo, MsgIcon::Exclamation, AppTitle(),
               MsgDefault::Second)
        != MsgResult::Yes)
        return declined();
    return write(end, exists ? std::optional<FileIdentity>(there.now.file) : std::nullopt);
}
