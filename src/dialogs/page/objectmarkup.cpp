/*
 * Builds the HTML for applets and movies from plain structures of choices, and sorts the entries
 * of the address file. The functions work on their arguments alone and share no state. Attribute
 * values go through quoted(), except the movie version, which is put into the codebase address as
 * it stands. SplitMovieHistory and MovieHistoryToWrite are the two ends of one round trip: the
 * lists the first gives are what the second joins again.
 */
#include "dialogs/page/objectmarkup.h"

#include "document/tagreader.h"

namespace MovieHosts {
const char *const Download = "download.plugins.example.com";
const char *const Plugin = "www.plugins.example.com";
}

namespace {

QString quoted(const QString &value)
{
    return QuotedAttributeValue(value);
}

} // namespace

QString BuildAppletTag(const AppletChoices &c)
{
    QString tag = QStringLiteral("<applet");
    // The order of this table is the order of the attributes in the tag. It holds pointers into c,
    // so no strings are copied.
    const std::pair<const char *, const QString *> fields[] = {
        {" name=", &c.name},     {" code=", &c.code},   {" codebase=", &c.base},
        {" height=", &c.height}, {" width=", &c.width}, {" alt=", &c.alt},
    };
    for (const auto &[attribute, value] : fields)
        if (!value->isEmpty())
            tag += QLatin1String(attribute) + quoted(*value);
    return tag + QStringLiteral("></applet>");
}

ClassFileParts SplitClassFile(const QString &address)
{
    // The later of the two separators counts, and the result is negative only when both are
    // missing. For "a/b\c.class" the cut is 3, giving the code "c.class" and the base "a/b\".
    const qsizetype cut = qMax(address.lastIndexOf(QLatin1Char('/')), address.lastIndexOf(QLatin1Char('\\')));
    if (cut < 0)
        return {address, QString(), false};
    return {address.mid(cut + 1), address.left(cut + 1), true};
}

// Names the file twice, in a param for the object element and in src for the embed element inside
// it, so both must change together. The Shockwave branch returns early and uses neither quality,
// loop nor autoplay.
QString BuildMovieMarkup(const MovieChoices &c)
{
    const QString crlf = QStringLiteral("\r\n");
    const QString download = QLatin1String(MovieHosts::Download);
    const QString plugin = QLatin1String(MovieHosts::Plugin);
    const QString size = QStringLiteral(" width=") + quoted(c.width) + QStringLiteral(" height=") + quoted(c.height);
    QString m;
    if (c.shockwave) {
        m += QStringLiteral("<object classid=\"clsid:166B1BCA-3F9C-11CF-8075-444553540000\" codebase=\"http://")
             + download + QStringLiteral("/pub/shockwave/cabs/director/sw.cab#version=") + c.version
             + QStringLiteral(",0,0,0\"") + size + QLatin1Char('>');
        m += QStringLiteral("   <param name=\"src\" value=") + quoted(c.file) + QLatin1Char('>');
        m += QStringLiteral("   <embed src=") + quoted(c.file) + QStringLiteral(" quality=\"high\" pluginspage=\"http://")
             + plugin + QStringLiteral("/shockwave/download/\" type=\"application/x-shockwave-flash\"") + size
             + QLatin1Char('>') + crlf;
        m += QStringLiteral("   </embed>") + crlf + QStringLiteral("</object>") + crlf;
        return m;
    }
    m += QStringLiteral("<object classid=\"clsid:D27CDB6E-AE6D-11cf-96B8-444553540000\" codebase=\"http://") + download
         + QStringLiteral("/pub/shockwave/cabs/flash/swflash.cab#version=") + c.version + QStringLiteral(",0,0,0\"")
         + size + QLatin1Char('>') + crlf;
    m += QStringLiteral("   <param name=\"movie\" value=") + quoted(c.file) + QLatin1Char('>') + crlf;
    m += QStringLiteral("   <param name=\"quality\" value=") + quoted(c.quality) + QLatin1Char('>') + crlf;
    // Only a switched-off loop or autoplay is written, here as a param and again below as an embed
    // attribute. With the defaults, LOOP is written as false and PLAY is left out.
    if (!c.loop)
        m += QStringLiteral("<param name=\"LOOP\" value=\"false\">") + crlf;
    if (!c.autoplay)
        m += QStringLiteral("<param name=\"PLAY\" value=\"false\">") + crlf;
    m += QStringLiteral("   <embed src=") + quoted(c.file) + QStringLiteral(" quality=") + quoted(c.quality)
         + QStringLiteral(" pluginspage=\"http://") + plugin
         + QStringLiteral("/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash\" "
                          "type=\"application/x-shockwave-flash\"")
         + size;
    if (!c.loop)
        m += QStringLiteral(" loop=\"False\"");
    if (!c.autoplay)
        m += QStringLiteral(" play=\"False\"");
    m += QLatin1Char('>') + crlf + QStringLiteral("   </embed>") + crlf + QStringLiteral("</object>") + crlf;
    return m;
}

bool IsMovie(const QString &entry)
{
    // Only the last three characters are compared, without a dot, so "intro.SWF" and "myswf" both
    // count. An entry shorter than three characters is compared whole and never matches.
    return entry.right(3).toLower() == QLatin1String("swf");
}

MovieHistory SplitMovieHistory(const QStringList &entries)
{
    MovieHistory h;
    for (const QString &entry : entries)
        (IsMovie(entry) ? h.movies : h.others) << entry;
    return h;
}

QStringList MovieHistoryToWrite(const QStringList &movies, const QString &used, const QStringList &others)
{
    // A used entry that does not end in "swf" lands among the others when the list is next split.
    return movies + QStringList{used} + others;
}
