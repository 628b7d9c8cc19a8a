#include "commands/designedpictures.h"

#include "platform/programfolder.h"
#include "widgets/skinimagelist.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace DesignedPictures {

QStringList keys()
{
    return {QLatin1String(PlainFont), "Netscape", "Explorer", "Html", "ColdFusion", "WebTV",
            QLatin1String(WebFont)};
}

QString folder()
{
    // Part of the program, not of the user's folder: read where it was shipped.
    return ProgramFolder::shippedDataPath() + QStringLiteral("/ImageList1");
}

void addTo(SkinImageList &list)
{
    for (const QString &key : keys()) {
        const QImage picture(folder() + QLatin1Char('/') + key + QStringLiteral(".ico"));
        list.add(key, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    }
}

} // namespace DesignedPictures
