// Flat look for a combo box: thin frames drawn over the control's own edges, flat at rest, sunken when hot, pressed while the list is open.
#pragma once

#include <QList>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QRect>

class QComboBox;
class QWidget;

class cControlFlater : public QObject
{
    Q_OBJECT
public:
    enum DrawState { Flat = 0, Hot = 1, Pressed = 2, DisabledLook = 3 };

    // One ring of the frame: a rectangle drawn with one colour on its top and
    // left edges and another on its bottom and right edges.
    struct Ring
    {
        QRect rect;
        QPalette::ColorRole topLeft;
        QPalette::ColorRole bottomRight;
    };

    // The painter lives as long as the control it is attached to.
    explicit cControlFlater(QObject *parent = nullptr);
    ~cControlFlater() override;

    // Starts watching and drawing the combo box; replaces an earlier attachment.
    // Returns false for a widget that is not a combo box.
    bool Attach(QWidget *control);

    static DrawState comboState(bool disabled, bool listOpen, bool hasFocus, bool mouseOver);
    // The rings drawn over a combo box of the given client rectangle.
    static QList<Ring> comboRings(DrawState state, const QRect &client, int buttonWidth);

    DrawState currentState() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void DetachWindow();
    void DrawControl();
    void paintOver(QWidget *w);

    QPointer<QComboBox> m_combo;
    QPointer<QWidget> m_edit;
    QPointer<QWidget> m_view; // the drop-down list
    bool MouseOver = false;
    bool MouseDown = false;
    bool HasFocus = false;
    bool m_painting = false;
};

// Gives every combo box of a window (its own and its children's) a painter of
// its own that lives as long as the combo box.
void AttachFlatCombos(QWidget *window);
