// Files of many gigabytes that cost no disk (sparse), and the files the system makes up as they are read, for roads that must not read them whole.
#pragma once

#include <QFile>
#include <QString>

#include <fcntl.h>
#include <unistd.h>

// A file of size bytes at path that takes no room on disk: all of it a hole,
// read back as zeros, as a disk image or a video of that size would be read.
// False when the file system holds no file that large.
inline bool PutHugeFileAt(const QString &path, qint64 size)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool made = ::ftruncate(fd, off_t(size)) == 0;
    ::close(fd);
    return made;
}

inline constexpr qint64 kSixtyFourGigabytes = qint64(64) << 30;

// A plain file that says it holds nothing and never ends: read, it goes on
// for as long as the process's address space (eight bytes a page).
inline const char kEndlessFile[] = "/proc/self/pagemap";

// A plain file whose read waits for the kernel's next message; only root may
// open it. Read without waiting it fails with EAGAIN once nothing is pending.
inline const char kKernelMessages[] = "/proc/kmsg";

// Whether this process may open the kernel's messages at all.
inline bool MayOpenKernelMessages()
{
    const int fd = ::open(kKernelMessages, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}
