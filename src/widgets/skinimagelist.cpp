/*
 * Pairs two lists by index: a key's place in m_keys is its picture's place in m_images, so both
 * are appended to and cleared together.
 */
#include "widgets/skinimagelist.h"

void SkinImageList::add(const QString &key, const QIcon &image)
{
    // A repeated key is not refused; image goes on returning the picture added first.
    m_keys.append(key);
    m_images.append(image);
}

QIcon SkinImageList::image(const QString &key) const
{
    // Keys match without regard to case, as the buttons name them.
    for (int i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].compare(key, Qt::CaseInsensitive) == 0)
            return m_images[i];
    return {};
}

bool SkinImageList::contains(const QString &key) const
{
    for (const QString &k : m_keys)
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void SkinImageList::clear()
{
    m_keys.clear();
    m_images.clear();
}
