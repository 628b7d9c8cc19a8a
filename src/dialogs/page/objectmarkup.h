// The markup of the applet and movie dialogs, and the movie history they keep in the shared address file.
#pragma once

#include <QString>
#include <QStringList>

struct AppletChoices
{
    QString name, code, base, alt, height, width;
};

// "<applet", the attributes of the fields that are not empty (blanks count)
// in the order name, code, codebase, height, width, alt, then "></applet>".
QString BuildAppletTag(const AppletChoices &c);

// A picked class file's address split for the applet: the file name and, when
// the address holds a folder, the folder up to and including its last "/" or
// "\".
struct ClassFileParts
{
    QString code;
    QString base;
    bool hasBase = false;
};
ClassFileParts SplitClassFile(const QString &address);

struct MovieChoices
{
    bool shockwave = false;
    QString file, width, height, quality = QStringLiteral("High");
    QString version = QStringLiteral("5");
    bool loop = false;
    bool autoplay = true;
};

// The plug-in vendor's hosts in the movie templates' addresses.
namespace MovieHosts {
extern const char *const Download;
extern const char *const Plugin;
}

// The movie as an object element carrying an embed element, in the Flash or
// the Shockwave template; values written as typed.
QString BuildMovieMarkup(const MovieChoices &c);

// An address-file entry is a movie when it ends in "swf" (any case).
bool IsMovie(const QString &entry);

// The address file's entries split into the movie history and the rest, in order.
struct MovieHistory
{
    QStringList movies;
    QStringList others;
};
MovieHistory SplitMovieHistory(const QStringList &entries);

// What OK writes back: the movies as listed, the movie just used (even when
// it is empty or listed already), then the other entries.
QStringList MovieHistoryToWrite(const QStringList &movies, const QString &used, const QStringList &others);
