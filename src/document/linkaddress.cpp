/*
 * Shortens the result of RelativePath by its last character, unless it equals file.
 */
#include "document/linkaddress.h"

#include "document/textutils.h"

QString RelativeAddress(const QString &file, const QString &base)
{
    const QString link = RelativePath(file, base);
    return link == file ? file : link.chopped(1);
}
