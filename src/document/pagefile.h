// A local file as the program's page scheme serves it: judged by the file really opened, its real path with every link resolved (PagePolicy::MayServe), and read from that very descriptor.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QFile;

namespace PageFile {

// Opens the regular file at path for reading when it may be served to a page
// standing really in pageFolder (empty: judged against the folder that holds
// path), judged by the file that was opened, never by its name. Whoever
// serves it reads this descriptor: a link put in place of path after the
// judgement cannot win. A folder, a device or a pipe is refused without
// waiting on it. real, when given, gets the opened file's real path.
std::unique_ptr<QFile> Open(const QString &path, const QString &pageFolder, QString *real = nullptr);

// Runs right after a file was judged and opened, before anything of it is
// read, with the path asked for. Tests put another file at that path there;
// nobody else sets it.
void SetJudgedHook(std::function<void(const QString &path)> hook);

} // namespace PageFile
