// A local file as the program's page scheme serves it: judged by the file really opened, its real path with every link resolved (PagePolicy::MayServe).
#pragma once

#include <QString>
#include <memory>
#include <optional>

class QFile;

namespace PageFile {

// The real path of the regular file at path (clean and absolute) when it may
// be served; nothing otherwise. Resolved once: whoever reads the file then
// opens the real path, so a link put in place of path meanwhile never wins.
std::optional<QString> Resolve(const QString &path);

// Opens the regular file at path for reading when it may be served, judged by
// the file that was opened, never by its name: a link put in place between
// the judgement and the open cannot win. A folder, a device or a pipe is
// refused without waiting on it. real, when given, gets the opened file's
// real path.
std::unique_ptr<QFile> Open(const QString &path, QString *real = nullptr);

} // namespace PageFile
