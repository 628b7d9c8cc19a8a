#include "dialogs/elements/pictureviewer.h"

#include "platform/plainpicture.h"
#include "platform/units.h"

#include <QLabel>

PictureViewer::PictureViewer(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PictureViewer"));
    setWindowTitle(QStringLiteral("Picture Viewer"));
    setAttribute(Qt::WA_DeleteOnClose);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    resize(Units::twipsToPixels(4005), Units::twipsToPixels(3915));
}

void PictureViewer::LoadPicture(const QString &file)
{
    QString error;
    bool refused = false;
    const QImage image = PlainPicture::read(file, false, &error, &refused);
    if (!image.isNull()) {
        Image1->setPixmap(QPixmap::fromImage(image));
    } else if (refused) {
        // A file the reader refused (no plain file, beyond a picture's
        // bound) is said in the viewer's place, not shown as an empty one.
        Image1->setScaledContents(false);
        Image1->setWordWrap(true);
        Image1->setAlignment(Qt::AlignCenter);
        Image1->setText(QStringLiteral("'%1' is not shown.\n\n%2").arg(file, error));
    }
}

void PictureViewer::SetOuterSize(std::optional<int> width, std::optional<int> height)
{
    m_outerWidth = width;
    m_outerHeight = height;
    // Before the window is shown its frame is unknown: the client area takes
    // the size, and showing takes the frame off again.
    resize(qMax(1, width.value_or(this->width())), qMax(1, height.value_or(this->height())));
}

void PictureViewer::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Image1->setGeometry(rect());
}

void PictureViewer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    const int w = m_outerWidth ? qMax(1, *m_outerWidth - frame.width()) : width();
    const int h = m_outerHeight ? qMax(1, *m_outerHeight - frame.height()) : height();
    resize(w, h);
}
