// Whether a file was replaced, a new file put at its name, since a moment: the old file is held under a second name meanwhile, so that a new one cannot be given its number.
#pragma once

#include <QByteArray>
#include <QString>

class ReplacedWatch
{
public:
    // Starts watching the file at path; held() is false when it could not.
    explicit ReplacedWatch(const QString &path);
    ~ReplacedWatch();
    ReplacedWatch(const ReplacedWatch &) = delete;
    ReplacedWatch &operator=(const ReplacedWatch &) = delete;

    bool held() const { return m_held; }
    // The name now names another file than when the watch began.
    bool replaced() const;

private:
    QByteArray m_path;
    QByteArray m_heldPath;
    bool m_held = false;
};
