// Quitting a program from outside as a person does: its main window given the screen and the keyboard, Ctrl+Q sent through XTest, timed to the end of the program and of every process of its tree; and what that timing itself costs, a bare X program that ends at a key.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QProcess;
class QProcessEnvironment;
class XScreen;

// A process counts as ended in two ways: once its first thread has ended
// (the system shows it as ended from then on) and once every thread of it
// has (the last one gives the process's memory back, which for a large
// process takes a while of its own).
struct QuitTimes
{
    double programMs = -1;   // the key to the program's own end, every thread of it
    double treeMs = -1;      // to the end of every process of its tree, every thread of each
    double treeFirstMs = -1; // to the end of the first thread of every process of its tree
};

// Gives the main window of the running process p (its title holding
// windowName) the whole screen and the keyboard, sends chord and times the
// ends; -1 where it did not end within 60 s.
QuitTimes QuitByKey(const XScreen &x, QProcess &p, const QString &windowName,
                    const QString &chord = QStringLiteral("ctrl+q"));
// The same, the window left where it stands (placed and given the keyboard
// by the caller).
QuitTimes QuitByKeyWhereItIs(const XScreen &x, QProcess &p, const QString &windowName,
                             const QString &chord = QStringLiteral("ctrl+q"));

// Ends the running process p and every process of its tree at once
// (SIGKILL to each, as found just before), timed as a quit by key is: what
// the system takes to take the tree down when nothing of it ends by itself.
// It is a floor for a quit of the same program only where it came out below
// that quit: the two are timed in different runs, and each run's timing
// has its own noise.
QuitTimes KillTreeOutright(QProcess &p);

// Whether a program has put something on the clipboard since its owner was
// before (a window, or 0 for nobody): the CLIPBOARD selection has an owner
// other than before. Waits up to limitMs for it.
bool ClipboardTaken(const XScreen &x, unsigned long before, int limitMs);

// The desktop's clipboard keeper of the X display, run for a quit after a
// Copy (clipboard_keeper, built beside the tests and the benches): it takes
// what a program that ends holding the clipboard hands it, answering at once,
// and keeps it for whoever pastes. Ended with this.
class ClipboardKeeperProcess
{
public:
    ClipboardKeeperProcess();
    ~ClipboardKeeperProcess();
    // Starts the keeper at path; true once it owns the keeper's place.
    bool start(const QString &path);
    // Whether it has said, since the last call and within limitMs, that it
    // took a text from a program that ended.
    bool handedText(int limitMs);

private:
    QString nextLine(int limitMs);
    QProcess *m_process;
};

// The file system the folder at path is on and its mount options, as the
// system's list of mounts gives them: "/tmp: ext4 on / (rw,relatime,discard)".
QString MountOf(const QString &path);

// Starts program with arguments (no page) in env, gives its main window the
// whole screen and quits it with Ctrl+Q, as a person's earlier session did:
// the place that quit stores makes the next start in the same home a second
// start, whose quit finds the place already stored. False when the program
// did not come up or end.
bool QuitAFirstStart(const XScreen &x, const QString &program, const QStringList &arguments,
                     const QProcessEnvironment &env, const QString &windowName);

// The floor's own process: a small X window of its own that ends at its
// first key press. Called from a bench's main before anything else.
bool IsBareQuitChild(int argc, char *argv[]);
int BareQuitMain();

// Starts this program as that bare process times times and times a key to
// its end as QuitByKey times an editor's.
QList<double> MeasureQuitFloor(const XScreen &x, int times);

// The first count pages of python3-doc's tutorial, or of its library
// reference, in name order (empty when the package is not installed).
QStringList TutorialPages(int count);
QStringList LibraryPages(int count);
