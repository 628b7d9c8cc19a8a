#include "platform/clipboardtext.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>

namespace {

struct Kept
{
    QPointer<QClipboard> watched;  // the clipboard whose changes are followed
    bool known = false;            // text holds the clipboard's text since its last change
    QString text;
    int fetches = 0;
};

Kept &kept()
{
    static Kept k;
    return k;
}

void fetch(Kept &k, QClipboard *clipboard)
{
    ++k.fetches;
    // What the holder offers is asked first, once: a holder that does not
    // answer offers nothing, and is not asked again for the text itself
    // (each question waits its while).
    const QMimeData *data = clipboard->mimeData();
    k.text = data && !data->formats().isEmpty() ? clipboard->text() : QString();
    k.known = true;
}

QClipboard *followed()
{
    Kept &k = kept();
    QClipboard *clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        return nullptr;
    if (k.watched != clipboard) {
        k.watched = clipboard;
        k.known = false;
        // Asked at once, while the change is news: the clipboard history
        // wants the new text anyway, and a key typed later finds it kept.
        QObject::connect(clipboard, &QClipboard::dataChanged, clipboard, [clipboard] { fetch(kept(), clipboard); });
    }
    return clipboard;
}

} // namespace

namespace ClipboardText {

QString text()
{
    QClipboard *clipboard = followed();
    if (!clipboard)
        return QString();
    Kept &k = kept();
    if (!k.known)
        fetch(k, clipboard);
    return k.text;
}

bool holdsText()
{
    return !text().isEmpty();
}

int fetches()
{
    return kept().fetches;
}

} // namespace ClipboardText
