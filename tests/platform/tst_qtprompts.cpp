// The real file dialogs behind the prompt service: the filter the caller chose, the folder they start in, and the program filter that finds programs without an ending.
#include "platform/qtprompts.h"
#include "support/testenv.h"
#include "support/whenmodal.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QTest>

class TestQtPrompts : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function, so the folder callback set by
    // dialogsStartInTheDocumentFolder does not reach the tests after it.
    void cleanup() { Prompts::setDocumentFolder(nullptr); }
    void startPath_data();
    void startPath();
    void openKeepsTheChosenFilter_data();
    void openKeepsTheChosenFilter();
    void dialogsStartInTheDocumentFolder();
    void programFilterShowsPrograms();
};

namespace {

// What an open dialog showed once its list had filled: its filter, its
// folder and the names in its list (the dialog is then cancelled, or made to
// pick pick when given).
struct Seen
{
    QString filter;
    QString folder;
    QStringList names;
};

// Finds the list by its object name inside Qt's own dialog; without such a list the result is
// empty. The names are sorted, so the tests do not depend on the order the view shows.
QStringList listed(QFileDialog *dlg)
{
    auto *view = dlg->findChild<QListView *>(QStringLiteral("listView"));
    QStringList names;
    if (!view)
        return names;
    // The model is a tree of folders and the view shows one of them, so rows are counted under the
    // view's root index.
    const QAbstractItemModel *model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        names << model->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

// Call this before the prompt, which does not return until its dialog closes: the work here runs
// while the dialog is open. seen and afterSwitch are written then, so they must outlive the
// dialog; the other arguments are copied.
void watch(Seen &seen, const QString &pick = QString(), int expectRows = 0, const QString &switchTo = QString(),
           QStringList *afterSwitch = nullptr)
{
    whenModalOpens<QFileDialog>([&seen, pick, expectRows, switchTo, afterSwitch](QFileDialog *dlg) {
        // The dialog reads the folder in the background, so the list may still be empty when it
        // opens. A wait that runs out is not reported here; the caller's comparison of the names
        // shows it.
        if (expectRows > 0)
            (void)QTest::qWaitFor([dlg, expectRows] { return listed(dlg).size() >= expectRows; }, 3000);
        // Taken before the filter is switched, so seen holds what the caller's request alone
        // brought about.
        seen.filter = dlg->selectedNameFilter();
        seen.folder = dlg->directory().absolutePath();
        seen.names = listed(dlg);
        if (!switchTo.isEmpty() && afterSwitch) {
            // As a person does: the filter box, then the entry.
            auto *box = dlg->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            const int index = box ? box->findText(switchTo) : -1;
            if (index >= 0) {
                box->setCurrentIndex(index);
                // Setting the index from code sends neither of these signals, as they stand for a
                // choice made by a person. The dialog acts on them, so they are sent by hand.
                emit box->activated(index);
                emit box->textActivated(switchTo);
                // Lets the event loop run so the list can follow the new filter before it is read.
                QTest::qWait(200);
                *afterSwitch = listed(dlg);
            }
        }
        // With nothing to pick the dialog is cancelled, and the prompt returns no name.
        if (pick.isEmpty()) {
            dlg->reject();
            return;
        }
        // As a person does: the file is picked once the list shows it.
        const QString name = QFileInfo(pick).fileName();
        (void)QTest::qWaitFor([dlg, name] { return listed(dlg).contains(name); }, 3000);
        if (auto *edit = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(name);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object;
        // the direct connection runs it before this returns.
        QMetaObject::invokeMethod(dlg, "accept", Qt::DirectConnection);
    });
}

} // namespace

void TestQtPrompts::startPath_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("documentFolder");
    QTest::addColumn<QString>("start");
    QTest::newRow("nothing named, no document") << "" << "" << "";
    QTest::newRow("nothing named") << "" << "/web/site" << "/web/site";
    // Only a bare name is joined to the document folder: page.html becomes /web/site/page.html,
    // while the absolute path in the next row stays as it is.
    QTest::newRow("a bare name") << "page.html" << "/web/site" << "/web/site/page.html";
    QTest::newRow("a path of its own") << "/usr/bin/firefox" << "/web/site" << "/usr/bin/firefox";
    QTest::newRow("a bare name, no document") << "page.html" << "" << "page.html";
}

void TestQtPrompts::startPath()
{
    QFETCH(QString, fileName);
    QFETCH(QString, documentFolder);
    QFETCH(QString, start);
    FileDialogRequest req;
    req.fileName = fileName;
    QCOMPARE(DialogStartPath(req, documentFolder), start);
}

void TestQtPrompts::openKeepsTheChosenFilter_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("pick"); // a file the chosen filter shows
    // The hyperlink, image, sound and frameset dialogs' own.
    QTest::newRow("hyperlink") << "All Files (*);;HyperText files (*.html *.htm);;URL Files (*.url)"
                               << "HyperText files (*.html *.htm)" << "index.html";
    QTest::newRow("sound") << "All Files (*);;Sound files (*.wav *.mid);;Wav files (*.wav);;Midi files (*.mid)"
                           << "Wav files (*.wav)" << "song.wav";
    QTest::newRow("none chosen: the first") << "Web pages (*.html);;All Files (*)" << "" << "index.html";
}

void TestQtPrompts::openKeepsTheChosenFilter()
{
    QFETCH(QString, filter);
    QFETCH(QString, selected);
    QFETCH(QString, pick);
    TestEnv env;
    env.writeFile("index.html", "<p>x</p>");
    env.writeFile("song.wav", "RIFF");
    const QString page = env.scratch() + "/" + pick;
    FileDialogRequest req;
    req.title = "Open";
    req.filter = filter;
    req.selectedFilter = selected;
    // The trailing slash names a folder and no file, so the dialog starts in the scratch folder
    // with nothing suggested.
    req.fileName = env.scratch() + "/";
    Seen seen;
    watch(seen, page);
    QtPrompts real;
    const std::optional<QString> chosen = real.openFile(req);
    // With no filter chosen the first entry counts: the part before the first ;; in the last row,
    // Web pages (*.html).
    QCOMPARE(seen.filter, selected.isEmpty() ? filter.section(";;", 0, 0) : selected);
    QCOMPARE(chosen.value_or(QString()), page);
}

void TestQtPrompts::dialogsStartInTheDocumentFolder()
{
    TestEnv env;
    const QString folder = env.scratch() + "/site";
    QVERIFY(QDir().mkpath(folder));
    Prompts::setDocumentFolder([folder] { return folder; });
    QtPrompts real;
    FileDialogRequest req;
    req.filter = "All Files (*)";
    Seen open, save, files;
    watch(open);
    QVERIFY(!real.openFile(req));
    QCOMPARE(open.folder, folder);
    watch(files);
    QVERIFY(!real.openFiles(req));
    QCOMPARE(files.folder, folder);
    // A bare name keeps the document folder as the start: the dialog opens in site, with new.html
    // as the file.
    req.fileName = "new.html";
    watch(save);
    QVERIFY(!real.saveFile(req));
    QCOMPARE(save.folder, folder);
    // A folder the caller names wins.
    req.fileName = env.scratch() + "/";
    Seen own;
    watch(own);
    QVERIFY(!real.openFile(req));
    QCOMPARE(own.folder, QDir(env.scratch()).absolutePath());
}

void TestQtPrompts::programFilterShowsPrograms()
{
    TestEnv env;
    const QString dir = env.scratch() + "/programs";
    QVERIFY(QDir().mkpath(dir));
    const QString browser = env.writeFile("programs/webbrowser", "#!/bin/sh\n");
    // The name has no ending, so neither *.exe nor *.com matches it; the execute permission is
    // what marks it as a program.
    QVERIFY(QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    env.writeFile("programs/setup.exe", "MZ");
    env.writeFile("programs/notes.txt", "text");
    FileDialogRequest req;
    req.filter = "Programfiles (*.exe *.com);;All files (*)";
    req.selectedFilter = "Programfiles (*.exe *.com)";
    req.programFilter = req.selectedFilter;
    req.fileName = browser;
    Seen seen;
    QStringList all;
    // Waits for the two names the program filter should show, switches to all files to record the
    // third, then picks the browser, which both filters list.
    watch(seen, browser, 2, "All files (*)", &all);
    QtPrompts real;
    const std::optional<QString> chosen = real.openFile(req);
    // The caption stays; the list holds the program and the names it matches.
    QCOMPARE(seen.filter, QString("Programfiles (*.exe *.com)"));
    // notes.txt is neither executable nor matched by a pattern, so it appears only after the
    // switch.
    QCOMPARE(seen.names, QStringList({"setup.exe", "webbrowser"}));
    QCOMPARE(all, QStringList({"notes.txt", "setup.exe", "webbrowser"}));
    QCOMPARE(chosen.value_or(QString()), browser);
}

QTEST_MAIN(TestQtPrompts)
#include "tst_qtprompts.moc"
