// What of a Tidy configuration reaches tidy: every option that would make tidy write a file of its own choosing is left out.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

// A preset is the person's text and stays as written; only the copy handed
// to tidy loses the options that name a file tidy writes (error-file,
// output-file, gnu-emacs-file), make it write over its input (write-back) or
// write files beside it (split). Tidy is told where to write by the program
// alone, inside a run folder of its own, so a preset from a shared bundle can
// never make tidy write over a file of the person's.
namespace TidyConfig {

// Whether an option name, any letter case, is one of those.
bool IsWritingOption(QStringView name);

// The option name a configuration line sets as tidy reads it: leading blanks
// and a byte-order mark skipped, up to a blank, ':' or '='. Empty for a
// blank line. Comment lines give a name no option has.
QString OptionName(QStringView line);

// The lines of a text (CR LF, LF or CR breaks) that set a writing option,
// as written.
QStringList WritingLines(const QString &text);

// The configuration tidy is handed: the bytes of every line that sets a
// writing option are left out, every other byte stays as it is.
QByteArray ForTidy(QByteArrayView configuration);

} // namespace TidyConfig
