#include "document/editreach.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

// A key that only moves the caret or the screen, or a modifier pressed on
// its own: none of them changes the text, whichever modifiers go with it.
bool movesOnly(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

} // namespace

EditReach ReachOfEvent(const QEvent *event, const QPlainTextEdit *edit)
{
    switch (event->type()) {
    // A key types at the caret or over the selection; the editor's own keys
    // (a block's indent, Undo) and the host's changes as it handles one note
    // what they change themselves.
    case QEvent::KeyPress:
        return movesOnly(static_cast<const QKeyEvent *>(event)) ? EditReach::None : EditReach::Selection;
    case QEvent::InputMethod:
        // A replacement reaches text around the caret that the input method
        // chose, as far back or on as it likes.
        return static_cast<const QInputMethodEvent *>(event)->replacementLength() > 0 ? EditReach::Anywhere
                                                                                      : EditReach::Selection;
    case QEvent::DragEnter:
        return EditReach::Selection;
    case QEvent::Drop: {
        // Text dragged within the edit leaves the selection and goes in at
        // the drop: one change over all the text between the two.
        const auto *drop = static_cast<const QDropEvent *>(event);
        const QObject *source = drop->source();
        if (drop->dropAction() == Qt::MoveAction && source && (source == edit || source == edit->viewport()))
            return EditReach::Anywhere;
        return EditReach::Selection;
    }
    case QEvent::MouseMove:
        // The left button held over a selection may drag it away, and a
        // drag that ends in another window takes it out of the text.
        return (static_cast<const QMouseEvent *>(event)->buttons() & Qt::LeftButton) && edit->textCursor().hasSelection()
            ? EditReach::Anywhere
            : EditReach::None;
    case QEvent::MouseButtonRelease:
        // The middle button puts in the text X has selected, at the pointer.
        return static_cast<const QMouseEvent *>(event)->button() == Qt::MiddleButton ? EditReach::Selection
                                                                                      : EditReach::None;
    // What the edit handles without changing a character: the caret and
    // selection by keys and clicks, the view, focus, looks and the widget's
    // own life.
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Timer:  // the scroll of a selection dragged past the edge
    case QEvent::InputMethodQuery:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::FocusAboutToChange:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::ToolTip:
    case QEvent::WhatsThis:
    case QEvent::StatusTip:
    case QEvent::QueryWhatsThis:
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
    case QEvent::LayoutRequest:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Polish:
    case QEvent::PolishRequest:
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
    case QEvent::ParentAboutToChange:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
    case QEvent::WindowStateChange:
    case QEvent::WindowTitleChange:
    case QEvent::WindowIconChange:
    case QEvent::ModifiedChange:
    case QEvent::ReadOnlyChange:
    case QEvent::MouseTrackingChange:
    case QEvent::AcceptDropsChange:
    case QEvent::ContentsRectChange:
    case QEvent::CursorChange:
    case QEvent::ToolTipChange:
    case QEvent::DynamicPropertyChange:
    case QEvent::LanguageChange:
    case QEvent::LocaleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::KeyboardLayoutChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::ApplicationLayoutDirectionChange:
    case QEvent::ThemeChange:
    case QEvent::StyleAnimationUpdate:
    case QEvent::ScreenChangeInternal:
    case QEvent::WindowChangeInternal:
    case QEvent::WinIdChange:
    case QEvent::PlatformSurface:
    case QEvent::Expose:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::NativeGesture:
    case QEvent::ScrollPrepare:
    case QEvent::Scroll:
    case QEvent::DeferredDelete:
    // Calls queued to the edit by the edit itself, as its scroll bars come
    // and go while the text is laid out: they come all the time.
    case QEvent::MetaCall:
        return EditReach::None;
    // A menu's commands may change any of the text; so may any other kind:
    // what is not known to leave the text be is taken to change it anywhere.
    case QEvent::ContextMenu:
    default:
        return EditReach::Anywhere;
    }
}
