// Macro files: the Macro folder's list of macros and the reading and writing of one macro file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

// One macro of the folder.
struct MacroEntry
{
    // What the lists show: the file name without its last four characters.
    QString name;
    // The real name of the file, extension in whatever case it was made
    // ("Foo.MAC"), so the macro is loaded, saved, deleted and played under it.
    QString fileName;

    bool operator==(const MacroEntry &) const = default;
};

// Every macro lives in a file of its own, "<name>.mac", in the Macro folder of
// the program folder. A file is UTF-8 with CR LF line breaks when this program
// writes it; a file that is not valid UTF-8 is read as Windows-1252, so macros
// kept in that code page still load. In memory a macro's text breaks its lines
// with "\n" alone.
class Expected;
struct DiskStamp;
struct WrittenThing;

class MacroFiles
{
public:
    // The Macro folder (it may be missing: start-up makes it, a user may not).
    static QString folder();
    // The file of a macro entry, or of a bare file name, in a folder.
    static QString path(const QString &folder, const QString &fileName);
    // The file name a new macro of that name gets: the name as typed, with
    // the extension in lower case.
    static QString fileNameFor(const QString &name);
    // A macro, as a question or refusal about its name tells of it.
    static WrittenThing written();

    // Whether a file name is a macro's: it ends in ".mac" in any letter case
    // and has a name before it. The blank name (" .mac") is a macro to the
    // macro editor but not to the lists that play macros (withBlankName false).
    static bool isMacroFileName(const QString &fileName, bool withBlankName);
    // The macros of a folder, sorted by name without regard to letter case
    // (names equal but for case in a fixed order). The list that plays macros
    // and the editor's list both take this order, so the position of a macro,
    // and with it its Ctrl+Shift letter, is the same in both. Empty when the
    // folder is missing.
    static QList<MacroEntry> list(const QString &folder, bool withBlankName);
    // The first entry whose name is name exactly; -1 for none.
    static int indexOfName(const QList<MacroEntry> &entries, const QString &name);
    // The shortcut text of the macro at a position of the list:
    // "Ctrl + Shift + A" for the first.
    static QString shortcutLabel(int position);

    // A name that cannot become a file in the Macro folder: one holding "/",
    // "\" or a NUL character would point elsewhere or fail, and "." and ".."
    // name folders.
    static bool refusedName(const QString &name);

    // The text of a macro file; empty optional, with the reason in *error,
    // when it cannot be read, is no plain file or is beyond a macro's bound.
    static std::optional<QString> read(const QString &path, QString *error = nullptr);
    // The text of a macro file's bytes.
    static QString decode(QByteArrayView bytes);
    // The bytes a macro's text is stored as: UTF-8, every line break (LF, CR
    // or CR LF) as CR LF.
    static QByteArray encode(QStringView text);
    // Writes a macro's text in place of its file, all or nothing, where path
    // holds what is expected; false with the reason in *error. *written (when
    // given) becomes the file the write left.
    static bool write(const QString &path, const Expected &expected, QStringView text, QString *error = nullptr,
                      DiskStamp *written = nullptr);
    // Deletes a macro file; false with the reason in *error.
    static bool remove(const QString &path, QString *error = nullptr);

    // The writer every macro write goes through; tests put one in that fails
    // as a folder that refuses writes does, since a test run as root can
    // write anywhere. An empty function restores the real one.
    using Writer = std::function<bool(const QString &path, QByteArrayView bytes, QString *error)>;
    static void setWriter(Writer writer);
};
