/*
 * Names the toolbar icons of a skin, works out where the skin's folder lies and loads the pictures
 * into the two image lists. The table drives the loading: its order decides which icons survive a
 * failure, and its keys are what the loaded icons are filed under.
 */
#include "app/skin.h"

#include "platform/plainpicture.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "widgets/skinimagelist.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

const QList<SkinIcon> &SkinIcons()
{
    // Keys need not match file names: "outdent.ico" is filed as "Indent2". Only Server and Local
    // go to list 1.
    static const QList<SkinIcon> icons = {
        {"New.ico", "New", 2},
        {"Open.ico", "Open", 2},
        {"Save.ico", "Save", 2},
        {"Undo.ico", "Undo", 2},
        {"Redo.ico", "Redo", 2},
        {"Cut.ico", "Cut", 2},
        {"Copy.ico", "Copy", 2},
        {"Paste.ico", "Paste", 2},
        {"Bold.ico", "Bold", 2},
        {"Italic.ico", "Italic", 2},
        {"Underline.ico", "Underline", 2},
        {"Left.ico", "Left", 2},
        {"Center.ico", "Center", 2},
        {"Right.ico", "Right", 2},
        {"Big.ico", "Big", 2},
        {"Small.ico", "Small", 2},
        {"Color.ico", "Color", 2},
        {"Style.ico", "Style", 2},
        {"Font.ico", "Font", 2},
        {"Fontremove.ico", "removeformat", 2},
        {"Table.ico", "Table", 2},
        {"Tableborder.ico", "Border", 2},
        {"Detail.ico", "Details", 2},
        {"server.ico", "Server", 1},
        {"local.ico", "Local", 1},
        {"list.ico", "Bullet", 2},
        {"numberlist.ico", "Number", 2},
        {"outdent.ico", "Indent2", 2},
        {"indent.ico", "Indent", 2},
    };
    return icons;
}

QString SkinFolder(const QString &skinName)
{
    return ProgramFolder::path() + QStringLiteral("/Skins/") + skinName;
}

QString ChosenSkinFolder()
{
    // Reads the setting at each call, so a changed skin counts from the next call on.
    return SkinFolder(GetSetting("Settings", "Skin", "Default"));
}

int LoadSkinIcons(const QString &folder, SkinImageList &imageList1, SkinImageList &imageList2)
{
    // Also the position of the icon being tried: if Cut.ico, the sixth, cannot be read, the result
    // is 5. A result below the table's size means an incomplete skin.
    int loaded = 0;
    for (const SkinIcon &icon : SkinIcons()) {
        // The file name is exactly as the table spells it; on a case-sensitive
        // file system "new.ico" is not "New.ico".
        // Through the one reader: nothing put at an icon's name is waited on
        // or read beyond a picture's bound.
        const QImage picture = PlainPicture::read(folder + QLatin1Char('/') + icon.file);
        if (picture.isNull())
            break;
        // Any number other than 1 selects the second list.
        SkinImageList &list = icon.list == 1 ? imageList1 : imageList2;
        list.add(icon.key, QIcon(QPixmap::fromImage(picture)));
        ++loaded;
    }
    return loaded;
}
