/*
 * Runs the modal colour dialog: it builds the controls, turns typing, arrow keys and mouse drags
 * into a colour, and hands that colour to a caller or to the active document. Input passes through
 * the colour state into setColor, which refreshes the boxes, the swatch and the cached pictures
 * that paintEvent draws. Typing waits on a timer whose tag tells which group of boxes is pending.
 * Form_Load makes the controls and unload drops them while the dialog object lives on, so most
 * handlers test isLoaded before touching a control.
 */
#include "colour/colorpickers.h"

#include "colour/cmemdc.h"
#include "colour/pickerpaint.h"
#include "document/codehighlight.h"
#include "document/designview.h"
#include "document/frmdocument.h"
#include "document/insertroutines.h"
#include "document/statelabel.h"
#include "platform/units.h"
#include "shell/mainwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace {

constexpr int kClientWidth = 481, kClientHeight = 316;

// Places a control at its designed place, given in twips.
template<typename W>
W *place(W *w, const char *name, int left, int top, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(Units::twipsToPixels(left), Units::twipsToPixels(top), Units::twipsToPixels(width),
                   Units::twipsToPixels(height));
    return w;
}

QLineEdit *valueBox(QWidget *parent, const char *name, int left, int top, int width, int maxLength, bool readOnly)
{
    auto *box = place(new QLineEdit(parent), name, left, top, width, 252);
    box->setAlignment(Qt::AlignRight);
    box->setMaxLength(maxLength);
    box->setReadOnly(readOnly);
    return box;
}

// Widens an output box, when it must, so that the widest text it can hold shows
// whole; it keeps its left edge.
void fitBox(QLineEdit *box, const QString &widest)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    // The style adds the frame from this option's lineWidth, and initFrom does not fill it in.
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    const QMargins text = box->textMargins();
    constexpr int boxMargin = 2; // the line edit's own, on each side
    const QSize content(box->fontMetrics().horizontalAdvance(widest) + 2 * boxMargin + text.left() + text.right(),
                        box->fontMetrics().height());
    const int width = box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, content, box).width();
    if (width > box->width())
        box->resize(width, box->height());
}

// Widens a check box, when it must, to its caption and indicator.
void fitCheckBox(QCheckBox *box)
{
    if (box->sizeHint().width() > box->width())
        box->resize(box->sizeHint().width(), box->height());
}

QLabel *label(QWidget *parent, const char *name, const QString &caption, int left, int top, int width, int height)
{
    auto *l = place(new QLabel(caption, parent), name, left, top, width, height);
    return l;
}

// The field's pointer: a ring whose centre is the hot spot.
QCursor ringCursor()
{
    QPixmap ring(32, 32);
    ring.fill(Qt::transparent);
    QPainter p(&ring);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The wide white ring lies under the thin black one and shows on both sides of it, so the
    // pointer stands out on dark and light colours alike.
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QPointF(15.5, 15.5), 6, 6);
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(QPointF(15.5, 15.5), 6, 6);
    // Painting has to end before the pixmap is copied into the cursor.
    p.end();
    return QCursor(ring, 15, 15);
}

// The window's icon: the hue range over a fading brightness.
QIcon pickerIcon()
{
    // Hue runs from 0 in column 0 to 359 in column 15, with 167 in column 7; brightness falls by 8
    // a row, from 255 to 135.
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixelColor(x, y, QColor::fromHsv(x * 359 / 15, 255, 255 - y * 8));
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

// Sets up only the window itself. The controls come from Form_Load, which exec or Init calls
// whenever none are loaded, so also after an unload.
ColorPickers::ColorPickers(MainWindow *main)
    : QDialog(MainWindow::owner(main))
    , m_main(main)
{
    setObjectName("ColorPickers");
    setWindowTitle("Color Picker");
    setWindowIcon(pickerIcon());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kClientWidth, kClientHeight);
    setModal(true);
}

ColorPickers::~ColorPickers() = default;

void ColorPickers::buildControls()
{
    // A form let go by unload may still be waiting for its deferred deletion. It is deleted now,
    // so that old and new controls never stand side by side in the dialog.
    if (m_leaving)
        delete m_leaving.data();
    auto *form = new QWidget(this);
    form->setObjectName("ColorPickersWindow");
    form->setGeometry(0, 0, kClientWidth, kClientHeight);
    m_form = form;

    Label15 = label(form, "Label15", "Select Color", 165, 120, 1095, 255);
    // At 15 twips to the pixel, 3870 is 258, the field size set in Form_Resize. Drag positions
    // inside this widget are measured against that size, so the two have to change together.
    imgRect = place(new QWidget(form), "imgRect", 120, 435, 3870, 3870);
    imgRect->setCursor(ringCursor());
    imgBar = place(new QWidget(form), "imgBar", 4125, 420, 240, 3870);
    imgBar->setCursor(Qt::ArrowCursor);
    labNew = label(form, "labNew", QString(), 4605, 420, 975, 855);
    labNew->setAutoFillBackground(true);
    cmdOk = place(new QPushButton("OK", form), "cmdOk", 5925, 420, 1095, 375);
    cmdOk->setDefault(true);
    cmdCancel = place(new QPushButton("Cancel", form), "cmdCancel", 5925, 900, 1095, 375);

    optHue = place(new QRadioButton("&H", form), "optHue", 4545, 1560, 492, 252);
    optSat = place(new QRadioButton("&S", form), "optSat", 4545, 1920, 492, 252);
    optBri = place(new QRadioButton("&B", form), "optBri", 4545, 2280, 492, 252);
    optRed = place(new QRadioButton("&R", form), "optRed", 4545, 2745, 492, 252);
    optGreen = place(new QRadioButton("&G", form), "optGreen", 4545, 3120, 492, 252);
    optBlue = place(new QRadioButton("&B", form), "optBlue", 4545, 3480, 492, 252);
    optHue->setChecked(true);

    txtHue = valueBox(form, "txtHue", 5085, 1560, 495, 6, false);
    txtSat = valueBox(form, "txtSat", 5085, 1920, 495, 6, false);
    txtBri = valueBox(form, "txtBri", 5085, 2280, 495, 6, false);
    QLabel *lblH = label(form, "lblH", QString(QChar(0xB0)), 5685, 1560, 255, 255);
    lblH->setFont(QFont("Arial", lblH->font().pointSize()));
    label(form, "Label1", "%", 5685, 1920, 255, 255);
    label(form, "Label2", "%", 5685, 2280, 255, 255);
    txtRed = valueBox(form, "txtRed", 5085, 2760, 495, 6, false);
    txtGreen = valueBox(form, "txtGreen", 5085, 3120, 495, 6, false);
    txtBlue = valueBox(form, "txtBlue", 5085, 3480, 495, 6, false);

    label(form, "Label4", "L:", 6045, 1560, 375, 255);
    label(form, "Label5", "a:", 6045, 1920, 375, 255);
    label(form, "Label6", "b:", 6045, 2280, 375, 255);
    txtLabLuminance = valueBox(form, "txtLabLuminance", 6405, 1560, 615, 6, true);
    txtLabA = valueBox(form, "txtLabA", 6405, 1920, 615, 6, true);
    txtLabB = valueBox(form, "txtLabB", 6405, 2280, 615, 6, true);
    label(form, "Label7", "C:", 6045, 2760, 375, 255);
    label(form, "Label8", "M:", 6045, 3120, 375, 255);
    label(form, "Label9", "Y:", 6045, 3480, 375, 255);
    label(form, "Label10", "K:", 6045, 3840, 375, 255);
    txtCyan = valueBox(form, "txtCyan", 6405, 2760, 375, 3, true);
    txtMagenta = valueBox(form, "txtMagenta", 6405, 3120, 375, 3, true);
    txtYellow = valueBox(form, "txtYellow", 6405, 3480, 375, 3, true);
    txtBlack = valueBox(form, "txtBlack", 6405, 3840, 375, 3, true);
    label(form, "Label12", "%", 6885, 2760, 255, 255);
    label(form, "Label13", "%", 6885, 3120, 255, 255);
    label(form, "Label14", "%", 6885, 3480, 255, 255);
    label(form, "Label11", "%", 6885, 3840, 255, 255);
    label(form, "Label3", "#", 4605, 3930, 255, 255);
    txtNewColor = place(new QLineEdit(form), "txtNewColor", 4845, 3900, 855, 252);
    txtNewColor->setReadOnly(true);

    chkWebSafe = place(new QCheckBox("Web colors only", form), "chkWebSafe", 135, 4380, 1632, 264);
    chkAccel = place(new QCheckBox("Accelerate display", form), "chkAccel", 1845, 4380, 1776, 252);
    // Matches m_pictures.Accelerated, which Form_Load sets to true. The click handler does not run
    // for a change made in code.
    chkAccel->setChecked(true);
    // The captions show whole: each box as wide as its caption needs, the
    // second after the first.
    fitCheckBox(chkWebSafe);
    // right() is the last column inside the box, hence the 1 before the gap. The designed place is
    // kept unless the first caption has pushed past it.
    chkAccel->move(qMax(chkAccel->x(), chkWebSafe->geometry().right() + 1 + Units::twipsToPixels(78)), chkAccel->y());
    fitCheckBox(chkAccel);
    // The Lab and CMYK boxes show the widest values they are given.
    for (QLineEdit *box : {txtLabLuminance, txtLabA, txtLabB})
        fitBox(box, QStringLiteral("-100.0"));
    for (QLineEdit *box : {txtCyan, txtMagenta, txtYellow, txtBlack})
        fitBox(box, QStringLiteral("100"));
    // The frame box ends above the colour field, which it would otherwise
    // cover.
    picReference = place(new QLabel(form), "picReference", 2400, 0, 852, 555);
    picReference->resize(picReference->width(), qMin(picReference->height(), imgRect->y() - 1));

    // Owned by the form, so it goes when the controls go.
    tmrKeyboard = new QTimer(form);
    tmrKeyboard->setObjectName("tmrKeyboard");
    tmrKeyboard->setInterval(500);

    QWidget *order[] = { txtHue, txtSat, optSat, txtBri, optBri, txtRed, optRed, txtGreen, optGreen, txtBlue,
                         optBlue, txtNewColor, txtLabLuminance, txtLabA, txtLabB, txtCyan, txtMagenta, txtYellow,
                         txtBlack, chkWebSafe, cmdOk, cmdCancel, optHue, chkAccel };
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    imgRect->installEventFilter(this);
    imgBar->installEventFilter(this);
    // The filter is for the arrow keys, which step only these three boxes.
    for (QLineEdit *box : { txtHue, txtSat, txtBri }) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!FillingBoxes)
                StartKeyboardTimer(QStringLiteral("hsb"));
        });
    }
    for (QLineEdit *box : { txtRed, txtGreen, txtBlue })
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!FillingBoxes)
                StartKeyboardTimer(QStringLiteral("rgb"));
        });
    // Uses clicked rather than toggled: choosing another mode toggles two buttons but clicks one,
    // so the picker is reset once.
    for (QRadioButton *opt : { optHue, optSat, optBri, optRed, optGreen, optBlue })
        connect(opt, &QRadioButton::clicked, this, [this] { ResetPicker(); });
    connect(chkAccel, &QCheckBox::clicked, this, [this] { chkAccel_Click(); });
    connect(chkWebSafe, &QCheckBox::clicked, this, [this] { chkWebSafe_Click(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(tmrKeyboard, &QTimer::timeout, this, [this] { tmrKeyboard_Timer(); });
    form->show();
}

void ColorPickers::Form_Load()
{
    buildControls();
    m_centre = true;
    // The box starts unchecked, and so does what it stands for.
    m_state.WebSafeOnly = false;

    // The reference frame: a sunken edge with a black frame inside it.
    QPixmap frame(picReference->size());
    frame.fill(palette().color(QPalette::Window));
    {
        // The block ends the painter before the label takes its copy of the pixmap.
        QPainter p(&frame);
        cMemDC dc;
        dc.Init(frame.width(), frame.height(), nullptr, &p);
        dc.DrawEdge(0, 0, -1, -1, BDR_SUNKENOUTER, BF_RECT);
        dc.FrameRect(1, 1, frame.width() - 1, frame.height() - 1, 0);
        dc.Destroy();
    }
    picReference->setPixmap(frame);

    m_state.WebSafeTable = ColorModels::MakeWebSafeTable();
    ArrowPicture = MakeArrowPicture();
    // Comes after the web-safe table and the arrow picture are made, because it leads through
    // ResetPicker into setColor and a repaint request.
    Form_Resize();
    // Gradients are always at hand here.
    m_pictures.Accelerated = true;
    // No tag is set yet, so unless something is typed first this tick only stops the timer again.
    tmrKeyboard->start();
    txtHue->setFocus();
}

void ColorPickers::Form_Resize()
{
    m_pictures.FieldWidth = 258;
    m_pictures.FieldHeight = 258;
    m_pictures.BarHeight = m_pictures.FieldHeight;
    ResetPicker();
}

int ColorPickers::exec()
{
    // The dialog is already on screen, so a second modal loop is refused and the caller sees a
    // cancel.
    if (isVisible())
        return Rejected;
    if (!isLoaded())
        Form_Load();
    // A freshly loaded window opens centred on its owner.
    if (m_centre) {
        // Cleared at once, so a window kept by its close box reopens where the user left it; only
        // the next Form_Load asks for centring again.
        m_centre = false;
        if (QWidget *owner = parentWidget())
            move(owner->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    // The close box ends the dialog without setting a result, so Rejected has to stand from the
    // start.
    setResult(Rejected);
    return QDialog::exec();
}

// Runs the dialog for a caller. While m_handBack is set, cmdOk_Click stores the text in m_chosen
// instead of writing to a document. The optional comes back empty after Cancel or the close box,
// and m_chosen is emptied on both sides of the run so no earlier choice leaks through.
std::optional<QString> ColorPickers::chooseColour()
{
    m_handBack = true;
    m_chosen.reset();
    exec();
    m_handBack = false;
    std::optional<QString> chosen = m_chosen;
    m_chosen.reset();
    return chosen;
}

bool ColorPickers::Init(qint32 startColor, qint32 &color)
{
    m_state.StartColor = startColor;
    // Loaded here rather than left to exec, so that setColor below has boxes to fill.
    if (!isLoaded())
        Form_Load();
    setColor(startColor);
    ResetPicker();
    const bool chosen = chooseColour().has_value();
    // color is written only after OK; otherwise the caller's value stays untouched.
    if (chosen)
        color = Color();
    return chosen;
}

void ColorPickers::RevertColor()
{
    setColor(m_state.StartColor);
    ResetPicker();
}

// Steps a box and applies the result without the typing delay. Writing the text raises
// textChanged, which tags the timer with the box's kind, and the direct call to tmrKeyboard_Timer
// then acts on that tag. With red at 250, StepRed(10) stops at 255. At the limit the text does not
// change, no tag is set and the colour stays.
void ColorPickers::stepBox(QLineEdit *box, double step, double upper)
{
    if (!isLoaded())
        return;
    const double v = ColorModels::ClampValue(ColorPickerState::BoxNumber(box->text()) + step, 0, upper);
    box->setText(QString::number(v));
    tmrKeyboard_Timer();
}

void ColorPickers::StepHue(double step) { stepBox(txtHue, step, 359); }
void ColorPickers::StepSaturation(double step) { stepBox(txtSat, step, 100); }
void ColorPickers::StepBrightness(double step) { stepBox(txtBri, step, 100); }
void ColorPickers::StepRed(double step) { stepBox(txtRed, step, 255); }
void ColorPickers::StepGreen(double step) { stepBox(txtGreen, step, 255); }
void ColorPickers::StepBlue(double step) { stepBox(txtBlue, step, 255); }

PickerMode ColorPickers::mode() const
{
    // Hue also stands in while there are no controls, so callers get a usable mode before loading.
    if (!isLoaded() || optHue->isChecked())
        return PickerMode::Hue;
    if (optSat->isChecked())
        return PickerMode::Saturation;
    if (optBri->isChecked())
        return PickerMode::Brightness;
    if (optRed->isChecked())
        return PickerMode::Red;
    if (optGreen->isChecked())
        return PickerMode::Green;
    return PickerMode::Blue;
}

void ColorPickers::setColor(qint32 c)
{
    // Accept comes first in the test, so the state is offered the colour even with no controls
    // loaded. When it returns false, the boxes and pictures stay as they are.
    if (!m_state.Accept(c) || !isLoaded())
        return;
    QPalette pal = labNew->palette();
    pal.setColor(QPalette::Window, Units::colorFromValue(quint32(c) & 0xFFFFFFu));
    labNew->setPalette(pal);

    // Writing the boxes raises their change; that is no typing.
    FillingBoxes = true;
    const PickerTexts t = m_state.Texts();
    SetBoxText(txtRed, t.red);
    SetBoxText(txtGreen, t.green);
    SetBoxText(txtBlue, t.blue);
    SetBoxText(txtHue, t.hue);
    SetBoxText(txtSat, t.sat);
    SetBoxText(txtBri, t.bri);
    SetBoxText(txtCyan, t.cyan);
    SetBoxText(txtMagenta, t.magenta);
    SetBoxText(txtYellow, t.yellow);
    SetBoxText(txtBlack, t.black);
    SetBoxText(txtLabLuminance, t.labL);
    SetBoxText(txtLabA, t.labA);
    SetBoxText(txtLabB, t.labB);
    SetBoxText(txtNewColor, t.hex);
    FillingBoxes = false;

    // The triple travels beside the colour because the colour cannot always give it back:
    // ColorToHSB reports hue 0 for every grey.
    m_pictures.Update(mode(), m_state.CurrentHSB, c, m_state.WebSafeOnly);
}

void ColorPickers::SetBoxText(QLineEdit *box, const QString &text)
{
    // The box being typed in keeps its caret; every other box shows its text selected.
    if (box->text() != text)
        box->setText(text);
    if (box != focusWidget())
        box->setSelection(0, int(text.size()));
}

void ColorPickers::ResetPicker()
{
    if (!isLoaded())
        return;
    // A full assignment: the triple is taken from the colour again.
    m_state.MarkStale();
    // The colour is saved and then blanked, so that assigning the same value again counts as a
    // change and refreshes every box and picture.
    const qint32 remembered = m_state.CurrentColor;
    m_state.CurrentColor = NoColor;
    setColor(remembered);
    InvalidatePicker();
}

void ColorPickers::InvalidatePicker()
{
    // Only asks for a paint at the next turn of the event loop; the drag handlers use repaint
    // instead, so the marker keeps up with the pointer.
    update();
}

void ColorPickers::chkAccel_Click()
{
    // Fields made by the other kind of renderer are dropped before the switch; ResetPicker then
    // brings the pictures up to date.
    m_pictures.DropFields();
    m_pictures.Accelerated = chkAccel->isChecked();
    ResetPicker();
}

void ColorPickers::chkWebSafe_Click()
{
    m_state.WebSafeOnly = chkWebSafe->isChecked();
    // The gradient renderers take no web-safe table, so acceleration cannot be chosen while only
    // web colours are shown.
    chkAccel->setEnabled(!m_state.WebSafeOnly);
    ResetPicker();
}

QString ColorPickers::timerTag() const
{
    // The tag is a property of the timer itself, so it vanishes with the timer and a newly built
    // form starts with nothing pending.
    return tmrKeyboard ? tmrKeyboard->property("Tag").toString() : QString();
}

void ColorPickers::setTimerTag(const QString &kind)
{
    if (tmrKeyboard)
        tmrKeyboard->setProperty("Tag", kind);
}

// Notes which group was typed in and starts the wait over. Only one kind can be pending: if red
// was typed and hue follows within the 500 ms, the red value is applied first. That rewrites the
// boxes, the half-typed hue among them, which is why its text is saved and put back.
void ColorPickers::StartKeyboardTimer(const QString &kind)
{
    if (!isLoaded())
        return;
    const QString pending = timerTag();
    if (!pending.isEmpty() && pending != kind) {
        // The other kind is still waiting: apply it now, and give the box
        // being typed in back what the user typed.
        auto *active = qobject_cast<QLineEdit *>(focusWidget());
        const QString typed = active ? active->text() : QString();
        tmrKeyboard_Timer();
        // The tag is empty by now. If putting the text back raises textChanged, the nested call
        // finds nothing pending and simply starts a new wait, so this does not loop.
        if (active && isLoaded())
            active->setText(typed);
    }
    setTimerTag(kind);
    // Each further change puts the full 500 ms back, so a number is applied once typing pauses.
    tmrKeyboard->stop();
    tmrKeyboard->start();
}

// Applies what was typed, as told by the tag. Besides the timer, stepBox and StartKeyboardTimer
// call it directly to skip the wait; with an empty tag it changes no colour.
void ColorPickers::tmrKeyboard_Timer()
{
    if (!isLoaded())
        return;
    const QString pending = timerTag();
    if (pending == QLatin1String("rgb")) {
        setColor(m_state.TypedRGB(txtRed->text(), txtGreen->text(), txtBlue->text()));
        // The HSB triple has to follow the new colour, so it is worked out afresh.
        ResetPicker();
    } else if (pending == QLatin1String("hsb")) {
        setColor(m_state.TypedHSB(txtHue->text(), txtSat->text(), txtBri->text()));
        // No ResetPicker here: it would take the triple from the colour again and lose what was
        // typed. Hue 200 with saturation 0 is a grey, and its hue would fall back to 0.
        InvalidatePicker();
    }
    // Stopping here makes the repeating timer fire once for each pause in typing.
    tmrKeyboard->stop();
    setTimerTag(QString());
}

void ColorPickers::arrowKey(QLineEdit *box, int key)
{
    const double upper = box == txtHue ? 360 : 100;
    // Only the text is changed; textChanged then starts the same delay as typing. An empty
    // optional leaves the box alone.
    if (const std::optional<QString> stepped = ColorPickerState::ArrowStep(box->text(), key, upper))
        box->setText(*stepped);
}

void ColorPickers::fieldMouse(QMouseEvent *event)
{
    if (!DraggingField)
        return;
    // Qt keeps sending moves to the widget where the button went down, so the position can lie
    // outside the field and be negative.
    const QPointF at = event->position();
    setColor(m_state.FieldDrag(mode(), at.x(), at.y(), m_pictures.FieldWidth, m_pictures.FieldHeight));
    repaint();
}

void ColorPickers::barMouse(QMouseEvent *event)
{
    if (!DraggingBar)
        return;
    setColor(m_state.BarDrag(mode(), event->position().y(), m_pictures.BarHeight));
    repaint();
}

bool ColorPickers::eventFilter(QObject *watched, QEvent *event)
{
    // Old controls live on after unload until their deferred deletion, and events they still get
    // pass through unhandled.
    if (!isLoaded())
        return QDialog::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (watched == imgRect || watched == imgBar) {
        const bool field = watched == imgRect;
        bool &dragging = field ? DraggingField : DraggingBar;
        auto move = [&](QEvent *e) {
            if (field)
                fieldMouse(static_cast<QMouseEvent *>(e));
            else
                barMouse(static_cast<QMouseEvent *>(e));
        };
        switch (type) {
        case QEvent::MouseButtonPress:
            // Set before the move, since fieldMouse and barMouse ignore events outside a drag; a
            // plain click thus picks a colour as well.
            dragging = true;
            move(event);
            return true;
        case QEvent::MouseMove:
            move(event);
            return true;
        case QEvent::MouseButtonRelease:
            // The last position is applied while the drag flag is still set; clearing the flag
            // first would lose it.
            move(event);
            if (isLoaded())
                (field ? DraggingField : DraggingBar) = false;
            return true;
        // The first press of the pair has already picked the colour under the pointer, and OK
        // takes that one. On the bar the event is swallowed, and the release that follows finds no
        // drag to continue.
        case QEvent::MouseButtonDblClick:
            // A double click on the field takes the colour as OK does.
            if (field)
                cmdOk->click();
            return true;
        default:
            break;
        }
    } else if (type == QEvent::KeyPress && (watched == txtHue || watched == txtSat || watched == txtBri)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The key is not consumed: the event still goes on to the box below.
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            arrowKey(static_cast<QLineEdit *>(watched), key);
    }
    return QDialog::eventFilter(watched, event);
}

void ColorPickers::paintEvent(QPaintEvent *event)
{
    if (!isLoaded()) {
        QDialog::paintEvent(event);
        return;
    }
    QPainter painter(this);
    PickerPaintInput in;
    in.clientWidth = width();
    in.clientHeight = height();
    in.background = qint32(Units::valueFromColor(palette().color(QPalette::Window)));
    // These positions are relative to the form, which sits at 0, 0 in the dialog, so they serve as
    // dialog coordinates. The two widgets paint nothing themselves; the dialog's own picture shows
    // through them.
    in.field = imgRect->pos();
    in.bar = imgBar->pos();
    in.W = m_pictures.FieldWidth;
    in.H = m_pictures.FieldHeight;
    in.BH = m_pictures.BarHeight;
    in.fieldPicture = m_pictures.CurrentField;
    in.barPicture = m_pictures.CurrentBar;
    in.arrows = &ArrowPicture;
    in.mode = mode();
    in.color = m_state.CurrentColor;
    in.hsb = m_state.CurrentHSB;
    PaintPicker(&painter, in);
}

void ColorPickers::cmdOk_Click()
{
    // Read before unload, which clears the pointer to the box.
    const QString colour = QStringLiteral("#") + txtNewColor->text();
    // A waiting caller gets the text. Otherwise it goes to the active document: inserted at the
    // caret in text view, or applied as the foreground colour in design view. With no document
    // open, OK just closes the dialog.
    if (m_handBack) {
        m_chosen = colour;
    } else if (frmDocument *doc = m_main ? m_main->ActiveForm() : nullptr) {
        if (!doc->isDesignView()) {
            InsertAtCaret(doc, colour);
            doc->rtfText->SetFocus();
        } else {
            doc->Design->ExecCommand(DesignView::SetForeColor, colour);
            doc->Design->setFocus();
        }
    }
    unload(Accepted);
}

void ColorPickers::cmdCancel_Click()
{
    unload(Rejected);
}

// Escape arrives here and is treated as Cancel, so the controls are unloaded too. unload finishes
// through done rather than reject, so the call does not come round again.
void ColorPickers::reject()
{
    if (isLoaded())
        cmdCancel_Click();
    else
        QDialog::reject();
}

void ColorPickers::unload(int result)
{
    // The handler that asked may belong to a control of the window, so the
    // controls go once it has returned.
    QWidget *form = m_form;
    m_form.clear();
    if (tmrKeyboard)
        tmrKeyboard->stop();
    // Remembered so that buildControls can delete the form itself if the dialog is loaded again
    // before the deferred deletion has run.
    m_leaving = form;
    Label15 = labNew = picReference = nullptr;
    imgRect = imgBar = nullptr;
    cmdOk = cmdCancel = nullptr;
    optHue = optSat = optBri = optRed = optGreen = optBlue = nullptr;
    txtHue = txtSat = txtBri = txtRed = txtGreen = txtBlue = nullptr;
    txtLabLuminance = txtLabA = txtLabB = nullptr;
    txtCyan = txtMagenta = txtYellow = txtBlack = txtNewColor = nullptr;
    chkWebSafe = chkAccel = nullptr;
    tmrKeyboard = nullptr;
    DraggingField = DraggingBar = false;
    if (form) {
        form->hide();
        // Nameless until it is gone, so no one finds the old controls for the new.
        form->setObjectName(QString());
        for (QObject *child : form->findChildren<QObject *>())
            child->setObjectName(QString());
        form->deleteLater();
    }
    // Ends the loop in exec with this result. The pointers are already cleared, so whatever runs
    // while the dialog hides finds no controls to use.
    done(result);
    QCoreApplication::processEvents();
}

// Leaves out QDialog::closeEvent, which would call reject and so unload the controls. The next
// exec finds them still loaded, with their colour, mode and place.
void ColorPickers::closeEvent(QCloseEvent *event)
{
    // The close box hides the window and keeps it as it is.
    event->accept();
}
