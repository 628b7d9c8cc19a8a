/*
 * Loads a wizard's icon from the shipped data by name and returns it at the asked size.
 */
#include "web/wizardpictures.h"

#include "platform/programfolder.h"

#include <QIcon>

namespace WizardPictures {

QPixmap picture(const QString &name, int side)
{
    const QIcon icon(ProgramFolder::shippedDataPath() + QStringLiteral("/Wizard/") + name + QStringLiteral(".ico"));
    return icon.pixmap(side, side);
}

} // namespace WizardPictures
