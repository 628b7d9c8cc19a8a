// The update check's plain logic: where the release files lie, the running version, the verdict on a fetched version file and the busy picture's steps.
#pragma once

#include <QString>
#include <QStringList>

namespace UpdateCheck {

// The folder address of version.txt and the release archive, ending in "/":
// TARNEL_UPDATE_LOCATION when set, else the compiled-in default.
QString Location();

// The running version as major.minor.build, no line feed.
QString RunningVersion();

// The verdict on the text of a fetched version file: the lines to put at the
// top of the status list, in the order they go in (so the last is shown
// first). The file matches only when it holds the running version and one
// line feed, nothing more; any other text counts as a newer version, and its
// "Newest version is" line shows the file's first line only, cut short.
struct Verdict
{
    bool newer = false;
    QStringList lines;
};
Verdict Judge(const QString &fetched);

// The published version as the verdict shows it: the file without its last
// character (the line feed it ends in), its first line only, cut short.
QString ShownVersion(const QString &fetched);

// The busy picture, in twips: it narrows to nothing and widens again about
// its centre, like a coin turning.
struct Coin
{
    static constexpr int RestLeft = 120;
    static constexpr int RestWidth = 480;
    int left = RestLeft;
    int width = RestWidth;
    bool widening = false;

    // One tick of the animation.
    void step();
    // Back to the rest place and width; the direction stays as it was.
    void rest();
};

} // namespace UpdateCheck
