// Select Color dialog: a colour field and a channel bar in six modes, typed
// HSB and RGB values, the same colour as Lab, CMYK and hexadecimal text; OK
// puts the colour into the active document.
#pragma once

#include "shell/mainwindow.h"

#include "colour/pickerpictures.h"
#include "colour/pickerstate.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QTimer;

// The dialog object lives for the whole run. OK and Cancel unload its window:
// the controls go and the next showing builds them afresh in their designed
// state, while the colour, its HSB triple, the picture cache and the flags
// stay. The close box only hides the window, which then comes back as it was.
class ColorPickers : public QDialog
{
    Q_OBJECT
public:
    explicit ColorPickers(MainWindow *main);
    ~ColorPickers() override;

    // Loads the window when it is unloaded, then runs it modally over its owner.
    int exec() override;
    // Runs the dialog for a caller that inserts the colour itself: OK hands
    // back "#" and the six digits and puts nothing into the document.
    std::optional<QString> chooseColour();

    qint32 Color() const { return m_state.CurrentColor; }
    // Fills every box from the colour and has the pictures of the mode updated.
    void setColor(qint32 c);

    // Starts on startColor, runs the dialog and, after OK, gives the colour
    // chosen in color; nothing is put into the document on this road.
    bool Init(qint32 startColor, qint32 &color);
    // Goes back to the colour Init started on.
    void RevertColor();
    // Move one box's value by step, clamped to its range, and apply it at once.
    void StepHue(double step);
    void StepSaturation(double step);
    void StepBrightness(double step);
    void StepRed(double step);
    void StepGreen(double step);
    void StepBlue(double step);

    bool isLoaded() const { return !m_form.isNull(); }
    const ColorPickerState &state() const { return m_state; }
    const PickerPictures &pictures() const { return m_pictures; }
    PickerMode mode() const;

    // Handlers, one per event.
    void Form_Load();
    void Form_Resize();
    void cmdOk_Click();
    void cmdCancel_Click();
    void tmrKeyboard_Timer();
    void chkAccel_Click();
    void chkWebSafe_Click();
    void ResetPicker();
    void InvalidatePicker();
    void StartKeyboardTimer(const QString &kind);

    // Controls; all null while the window is unloaded.
    QLabel *Label15 = nullptr;
    QWidget *imgRect = nullptr;
    QWidget *imgBar = nullptr;
    QLabel *labNew = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;
    QRadioButton *optHue = nullptr, *optSat = nullptr, *optBri = nullptr;
    QRadioButton *optRed = nullptr, *optGreen = nullptr, *optBlue = nullptr;
    QLineEdit *txtHue = nullptr, *txtSat = nullptr, *txtBri = nullptr;
    QLineEdit *txtRed = nullptr, *txtGreen = nullptr, *txtBlue = nullptr;
    QLineEdit *txtLabLuminance = nullptr, *txtLabA = nullptr, *txtLabB = nullptr;
    QLineEdit *txtCyan = nullptr, *txtMagenta = nullptr, *txtYellow = nullptr, *txtBlack = nullptr;
    QLineEdit *txtNewColor = nullptr;
    QCheckBox *chkWebSafe = nullptr;
    QCheckBox *chkAccel = nullptr;
    QLabel *picReference = nullptr;
    // Its "Tag" property holds the kind of typed input waiting: "hsb", "rgb" or empty.
    QTimer *tmrKeyboard = nullptr;

    bool DraggingField = false;
    bool DraggingBar = false;
    bool FillingBoxes = false;
    StdPicture ArrowPicture;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape: as Cancel.
    void reject() override;

private:
    void buildControls();
    void unload(int result);
    void SetBoxText(QLineEdit *box, const QString &text);
    void fieldMouse(QMouseEvent *event);
    void barMouse(QMouseEvent *event);
    void arrowKey(QLineEdit *box, int key);
    void stepBox(QLineEdit *box, double step, double upper);
    QString timerTag() const;
    void setTimerTag(const QString &kind);

    MainWindowPointer m_main;
    // The controls' parent; unloading lets it go.
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_leaving;
    ColorPickerState m_state;
    PickerPictures m_pictures;
    bool m_handBack = false;
    bool m_centre = false;
    std::optional<QString> m_chosen;
};
