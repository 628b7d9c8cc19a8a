// Skins: the 29 toolbar icons a skin folder holds, and loading them into the two image lists.
#pragma once

#include <QList>
#include <QString>

class SkinImageList;

struct SkinIcon
{
    QString file;  // file name inside the skin folder, spelt exactly
    QString key;   // the key the toolbar buttons name
    int list = 2;  // 1: the preview toolbar's list, 2: every other toolbar's
};

// The icons in the order they are loaded.
const QList<SkinIcon> &SkinIcons();

// The folder of a skin: the program folder, "Skins", then the skin's name.
// An empty name is kept as it is (the folder becomes "Skins/" itself).
QString SkinFolder(const QString &skinName);
// The folder of the skin the settings choose (Settings/Skin, default "Default").
QString ChosenSkinFolder();

// Loads the icons one after the other from the folder into their lists and
// stops at the first one that cannot be read: the icons before it stay, it and
// all after it are missing. Returns how many were loaded.
int LoadSkinIcons(const QString &folder, SkinImageList &imageList1, SkinImageList &imageList2);
