// The installed font families as a page names them: the family alone, without the maker Qt adds when two makers ship one family.
#pragma once

#include <QString>
#include <QStringList>

namespace FontFamilies {

// The family of a name as Qt lists it: "Nimbus Sans [urw]" (Qt's form when
// several makers ship one family) gives "Nimbus Sans"; a name without a
// maker in brackets stays as it is.
QString familyOnly(const QString &name);

// The names with their makers taken off, in their order. A family that
// several makers ship stands once, where its first maker stood; any other
// name stays as given, a repeated one too.
QStringList withoutFoundries(const QStringList &names);

// The installed screen font families so.
QStringList installed();

} // namespace FontFamilies
