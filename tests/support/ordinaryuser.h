// Tests that play an ordinary user: the ids it writes as, a child that has given up the administrator's rights, and a while spent as that user.
#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// Who a test plays. Run as the administrator (as CI runs), the member is a
// user made for the test (ids no account holds; fixtures are given to it with
// chown) and www a group it may be put in. Run by anyone else, the member is
// the tester and www one of the tester's other groups, if any.
struct TestUsers
{
    uid_t member = 0;
    gid_t memberGroup = 0;
    gid_t www = gid_t(-1);  // none
    // Another member of www (run as the administrator only): someone else
    // who may change what the group's folders hold.
    uid_t other = uid_t(-1);
    bool administrator = false;

    static TestUsers make()
    {
        TestUsers u;
        u.administrator = geteuid() == 0;
        if (u.administrator) {
            u.member = 64123;
            u.memberGroup = 64123;
            u.www = 64124;
            u.other = 64126;
            return u;
        }
        u.member = getuid();
        u.memberGroup = getgid();
        std::vector<gid_t> groups(size_t(getgroups(0, nullptr)) + 1);
        groups.resize(size_t(getgroups(int(groups.size()), groups.data())));
        for (gid_t g : groups)
            if (g != u.memberGroup)
                u.www = g;
        return u;
    }

    // Why a row that shares a folder with another member cannot run here
    // (nullptr when it can): as the administrator when the tester is not,
    // or without a second group of the tester's to share it in.
    const char *cannotShare(bool asAdministrator) const
    {
        if (asAdministrator && !administrator)
            return "The row writes as the administrator: run the test as root.";
        if (!administrator && www == gid_t(-1))
            return "The row shares a folder through a group, and the tester belongs to none but their own: run the test as root.";
        return nullptr;
    }

    // Runs body in a forked child as the member (in www or not), with no way
    // back to the administrator's rights; true when body returned true there.
    // Run by anyone else, the child keeps the tester's own ids and groups.
    bool runAsMember(bool inWww, const std::function<bool()> &body) const
    {
        return runAs(member, memberGroup, inWww, body);
    }

    // The same as the other member of www (its own group is its id); only
    // for a test run as the administrator.
    bool runAsOther(const std::function<bool()> &body) const
    {
        return administrator && runAs(other, gid_t(other), true, body);
    }

private:
    bool runAs(uid_t user, gid_t group, bool inWww, const std::function<bool()> &body) const
    {
        const pid_t pid = fork();
        if (pid < 0)
            return false;
        if (pid == 0) {
            if (administrator
                && (setgroups(inWww ? 1 : 0, &www) != 0 || setgid(group) != 0 || setuid(user) != 0
                    || getuid() != user || geteuid() != user))
                _exit(2);
            _exit(body() ? 0 : 1);
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0) {
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

// A group's name, as a question names it, or its id when it has none (the
// groups made for a test).
inline QString GroupName(gid_t gid)
{
    if (const group *gr = getgrgid(gid))
        return QString::fromLocal8Bit(gr->gr_name);
    return QString::number(gid);
}

// Gives path (a link followed) to owner and group with mode, as its owner or
// the administrator may; true when both took.
inline bool GivePath(const QString &path, uid_t owner, gid_t group, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return chown(name.constData(), owner, group) == 0 && chmod(name.constData(), mode) == 0;
}

// Another member of www standing by in a process of its own, to change what
// the group's folders hold at the very moment the test chooses (while a save
// runs in the member's own process, which has no way back to the
// administrator's rights to become anyone else). Run by anyone else, the
// process keeps the tester's own ids.
class OtherAtHand
{
public:
    OtherAtHand(const TestUsers &users, std::function<bool()> change)
    {
        if (pipe(m_go) != 0 || pipe(m_done) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            ::close(m_go[1]);
            ::close(m_done[0]);
            if (users.administrator
                && (setgroups(1, &users.www) != 0 || setgid(gid_t(users.other)) != 0 || setuid(users.other) != 0))
                _exit(2);
            char c = 0;
            const bool told = ::read(m_go[0], &c, 1) == 1;
            const char answer = told && change() ? 'y' : 'n';
            (void)!::write(m_done[1], &answer, 1);
            _exit(0);
        }
        ::close(std::exchange(m_go[0], -1));
        ::close(std::exchange(m_done[1], -1));
    }
    ~OtherAtHand()
    {
        for (int fd : {m_go[0], m_go[1], m_done[0], m_done[1]})
            if (fd >= 0)
                ::close(fd);
        if (m_pid > 0)
            while (waitpid(m_pid, nullptr, 0) < 0) {
            }
    }
    OtherAtHand(const OtherAtHand &) = delete;
    OtherAtHand &operator=(const OtherAtHand &) = delete;

    // Makes the change now (once) and waits for it; true when it was made.
    bool act()
    {
        if (m_pid <= 0 || m_acted)
            return false;
        m_acted = true;
        char c = 0;
        return ::write(m_go[1], "g", 1) == 1 && ::read(m_done[0], &c, 1) == 1 && c == 'y';
    }

private:
    pid_t m_pid = -1;
    int m_go[2] = {-1, -1};
    int m_done[2] = {-1, -1};
    bool m_acted = false;
};

// The administrator acts as the member (in www) for as long as it lives, in
// the whole process, and is the administrator again after. Only for a test
// run as the administrator (see TestUsers).
class ActingAsMember
{
public:
    explicit ActingAsMember(const TestUsers &users)
    {
        m_groups.resize(size_t(getgroups(0, nullptr)));
        m_groups.resize(size_t(getgroups(int(m_groups.size()), m_groups.data())));
        m_acting = setgroups(1, &users.www) == 0 && setegid(users.memberGroup) == 0 && seteuid(users.member) == 0;
    }
    ~ActingAsMember()
    {
        (void)seteuid(0);
        (void)setegid(0);
        (void)setgroups(m_groups.size(), m_groups.data());
    }
    ActingAsMember(const ActingAsMember &) = delete;
    ActingAsMember &operator=(const ActingAsMember &) = delete;

    bool acting() const { return m_acting; }

private:
    std::vector<gid_t> m_groups;
    bool m_acting = false;
};
