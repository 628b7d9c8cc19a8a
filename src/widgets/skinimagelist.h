// An image list of the toolbars: 16 x 16 pictures kept in order, each under a key its buttons name.
#pragma once

#include <QIcon>
#include <QList>
#include <QString>

class SkinImageList
{
public:
    // Appends a picture at the end of the list under its key.
    void add(const QString &key, const QIcon &image);
    // The picture under a key; a null icon when the list has none (the button shows no image).
    QIcon image(const QString &key) const;
    bool contains(const QString &key) const;
    int count() const { return int(m_keys.size()); }
    // Keys in list order.
    const QStringList &keys() const { return m_keys; }
    void clear();

private:
    QStringList m_keys;
    QList<QIcon> m_images;
};
