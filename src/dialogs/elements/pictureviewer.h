// Picture viewer: a window showing a picture stretched over its whole client area, so the person sees it at a chosen size.
#pragma once

#include <QDialog>
#include <optional>

class QLabel;

class PictureViewer : public QDialog
{
    Q_OBJECT
public:
    explicit PictureViewer(QWidget *owner);

    // Loads the picture; a file that cannot be read leaves the viewer empty.
    void LoadPicture(const QString &file);
    // The window's outer size in pixels; a missing number keeps that side.
    void SetOuterSize(std::optional<int> width, std::optional<int> height);

    QLabel *Image1;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::optional<int> m_outerWidth;
    std::optional<int> m_outerHeight;
};
