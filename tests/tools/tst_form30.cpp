// The Estimated Download Time window on real documents: the list, the sizes and times, the line speeds, the unfinished count and Close.
#include "../document/tst_frmdocument_fixture.h"

#include "app/frmmain.h"
#include "document/pagescheme.h"
#include "platform/intervaltimer.h"
#include "tools/form30.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

class TestForm30 : public QObject
{
    Q_OBJECT
private slots:
    void countPage();
    void withoutPage();
    void withoutDocument();
    void noClosingQuote();
    void lineSpeeds();
    void closeWhileCounting();
};

namespace {

QStringList Lines(const Form30 *dlg)
{
    QStringList lines;
    for (int i = 0; i < dlg->List1->count(); ++i)
        lines << dlg->List1->item(i)->text();
    return lines;
}

bool Counted(const Form30 *dlg)
{
    return dlg->List1->count() > 0 && dlg->List1->item(dlg->List1->count() - 1)->text().startsWith("Dependencies: ");
}

struct Site
{
    DocumentFixture fx;
    QString folder;
    frmDocument *doc = nullptr;

    // A page in its own folder, opened as a document.
    explicit Site(const QByteArray &page, const QString &name = "page.html")
    {
        folder = fx.env.scratch() + "/site";
        const QString path = fx.env.writeFile("site/" + name, page);
        doc = fx.main->OpenFileInNewDocument(path);
    }
    // The page as the preview reads it: no copy of it lies on disk.
    qint64 previewSize() const { return PageScheme::Read(doc->PreviewAddress()).value_or(QByteArray()).size(); }
    Form30 *open()
    {
        auto *dlg = new Form30(fx.main.get());
        dlg->show();
        return dlg;
    }
};

} // namespace

void TestForm30::countPage()
{
    const QByteArray page = "<html><body>\r\n<img src=\"big.gif\">\r\n<img src=\"../shared/a%20b.png\">\r\n"
                            "<img src=\"http://example.com/logo.gif\">\r\n<img src=\"gone.gif\">\r\n</body></html>";
    Site site(page);
    QVERIFY(site.doc);
    QCOMPARE(site.fx.main->listView1->property("path").toString(), site.folder);
    const qint64 own = site.previewSize();
    QVERIFY(own > 0);
    // The page and its files come to 416,500 bytes.
    const QString big = site.fx.env.writeFile("site/big.gif", QByteArray(416500 - 1000 - own, 'g'));
    const QString shared = site.fx.env.writeFile("shared/a b.png", QByteArray(1000, 'p'));

    QPointer<Form30> dlg = site.open();
    QCOMPARE(dlg->Combo1->currentText(), QString("14.4 k"));
    QCOMPARE(dlg->Combo1->count(), 7);
    QVERIFY(dlg->Label31->text().isEmpty());
    QVERIFY(dlg->TotalFil1->text().isEmpty());
    QTRY_VERIFY(Counted(dlg));

    const QStringList expected = {
        "Finding files...",
        "",
        site.doc->Caption() + " (" + QString::number(own) + ")",
        " 1) " + big + " (" + QString::number(416500 - 1000 - own) + ")",
        " 2) " + site.fx.env.scratch() + "/shared/a b.png (1000)",
        "",
        "Dependencies: 4",
    };
    QCOMPARE(Lines(dlg), expected);
    QVERIFY(shared.endsWith("/shared/a b.png"));
    QVERIFY(dlg->ProgressBar1->isHidden());
    QCOMPARE(dlg->ProgressBar1->maximum(), site.doc->rtfText->Text().size());
    QCOMPARE(dlg->Label31->text(), QString::number(qRound(own / 1024.0)) + " kb");
    QCOMPARE(dlg->Label37->text(), QString("1 min."));
    QCOMPARE(dlg->Label37->toolTip(), QString("0.991666666666667 min."));
    QCOMPARE(dlg->Label38->text(), QString("52 sec."));
    QCOMPARE(dlg->Label38->toolTip(), QString("52.0625 sec."));
    // 3,332,000 bits at 14,400 bits a second: 231.4 seconds.
    QCOMPARE(dlg->Label39->text(), QString("4 min."));
    QCOMPARE(dlg->TotalFil1->toolTip(), QString("3332000"));
    QCOMPARE(dlg->TotalFil1->text(), QString("407 kb"));
    const qint64 dependencies = 416500 - own;
    QCOMPARE(dlg->Label32->toolTip(), QString::number(dependencies / 1024.0, 'g', 15));
    QCOMPARE(dlg->Label32->text(), QString::number(qint64(std::nearbyint(dependencies / 1024.0))) + " kb");

    QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    QTRY_VERIFY(!dlg);
}

void TestForm30::withoutPage()
{
    // A document whose file name has no extension has no page to measure.
    Site site("<img src=\"a.gif\">", "page");
    QVERIFY(site.doc);
    QVERIFY(site.doc->PreviewAddress().isEmpty());
    site.fx.env.writeFile("site/a.gif", QByteArray(2560, 'a'));
    QPointer<Form30> dlg = site.open();
    QTRY_VERIFY(Counted(dlg));
    QCOMPARE(Lines(dlg), (QStringList{"Finding files...", "", " 1) " + site.folder + "/a.gif (2560)", "",
                                      "Dependencies: 1"}));
    QVERIFY(dlg->Label31->text().isEmpty());
    QCOMPARE(dlg->Label32->text(), QString("2 kb"));
    QCOMPARE(dlg->TotalFil1->text(), QString("2 kb"));
    QCOMPARE(dlg->TotalFil1->toolTip(), QString("20480"));
    dlg->close();
}

void TestForm30::withoutDocument()
{
    DocumentFixture fx;
    QPointer<Form30> dlg = new Form30(fx.main.get());
    dlg->show();
    QTRY_VERIFY(Counted(dlg));
    QCOMPARE(Lines(dlg), (QStringList{"Finding files...", "", "", "Dependencies: 0"}));
    for (QLabel *time : {dlg->Label37, dlg->Label38, dlg->Label39}) {
        QCOMPARE(time->text(), QString("0 sec."));
        QCOMPARE(time->toolTip(), QString("0 sec."));
    }
    QCOMPARE(dlg->TotalFil1->text(), QString("0 kb"));
    QVERIFY(dlg->Label31->text().isEmpty());
    dlg->close();
}

void TestForm30::noClosingQuote()
{
    Site site("<img src=\"a.gif\"><img src=\"b.gif>\r\n<p>The end</p>");
    QVERIFY(site.doc);
    site.fx.env.writeFile("site/a.gif", QByteArray(7, 'a'));
    const qint64 own = site.previewSize();
    QPointer<Form30> dlg = site.open();
    QTRY_VERIFY(dlg->List1->count() == 4 && !dlg->Timer1->isActive());
    QTest::qWait(50); // nothing more comes
    // The second src's quote has no partner: the count ends where it stands.
    QCOMPARE(Lines(dlg), (QStringList{"Finding files...", "", site.doc->Caption() + " (" + QString::number(own) + ")",
                                      " 1) " + site.folder + "/a.gif (7)"}));
    QVERIFY(!dlg->ProgressBar1->isHidden());
    QCOMPARE(dlg->Label32->text(), QString("7"));
    QCOMPARE(dlg->TotalFil1->text(), QString::number(own + 7));
    QVERIFY(dlg->TotalFil1->toolTip().isEmpty());
    for (QLabel *time : {dlg->Label37, dlg->Label38, dlg->Label39})
        QVERIFY(time->text().isEmpty());
    // Without a finished count a line speed has nothing to work on.
    QTest::keyClick(dlg->Combo1, Qt::Key_Down);
    QCOMPARE(dlg->Combo1->currentText(), QString("28.8 k"));
    QVERIFY(dlg->Label39->text().isEmpty());
    dlg->close();
}

void TestForm30::lineSpeeds()
{
    // 270,000 bytes all told: 150 seconds at 14.4 k.
    Site site("<img src=\"a.gif\">");
    QVERIFY(site.doc);
    site.fx.env.writeFile("site/a.gif", QByteArray(270000 - site.previewSize(), 'a'));
    QPointer<Form30> dlg = site.open();

    // Picked before the count ends: nothing to show yet, the count's end
    // then fills the row for the speed picked.
    QTest::keyClick(dlg->Combo1, Qt::Key_End);
    QCOMPARE(dlg->Combo1->currentText(), QString("44.7 m"));
    QVERIFY(dlg->Label39->text().isEmpty());
    QTRY_VERIFY(Counted(dlg));
    QCOMPARE(dlg->Label39->text(), QString("0 sec."));
    QCOMPARE(dlg->Label39->toolTip(), QString("0.0483221476510067 sec."));

    // Picked after: the row follows at once.
    QTest::keyClick(dlg->Combo1, Qt::Key_Home);
    QCOMPARE(dlg->Label39->text(), QString("2 min."));
    QCOMPARE(dlg->Label39->toolTip(), QString("2.5 min."));
    QTest::keyClick(dlg->Combo1, Qt::Key_Down);
    QCOMPARE(dlg->Label39->text(), QString("1 min."));
    QCOMPARE(dlg->Label39->toolTip(), QString("1.25 min."));
    QCOMPARE(dlg->Label37->text(), QString("39 sec."));
    dlg->close();
}

void TestForm30::closeWhileCounting()
{
    QByteArray page;
    for (int i = 0; i < 500; ++i)
        page += "<img src=\"a.gif\">\r\n";
    Site site(page);
    QVERIFY(site.doc);
    site.fx.env.writeFile("site/a.gif", "GIF89a");
    QPointer<Form30> dlg = site.open();
    // The ticks by hand, so the count is surely under way when Close comes.
    for (int i = 0; i < 11; ++i)
        dlg->Timer1_Timer();
    QCOMPARE(dlg->List1->count(), 3 + 10);
    QVERIFY(dlg->Timer1->isActive());
    QTest::mouseClick(dlg->Command2, Qt::LeftButton);
    QVERIFY(dlg);
    QVERIFY(!dlg->Timer1->isActive());
    // A tick that was already due when the window closed finds nothing to do.
    dlg->Timer1_Timer();
    QCOMPARE(dlg->List1->count(), 3 + 10);
    QVERIFY(!Counted(dlg));
    QTRY_VERIFY(!dlg);
}

TARNEL_TEST_MAIN(TestForm30)
#include "tst_form30.moc"
