// The sound dialog's two tags: the background sound and the embedded player.
#include "dialogs/elements/soundmarkup.h"
#include "support/needs.h"
#include "support/pythonreadstag.h"

#include <QTest>

// Checks BuildSoundTag() in two ways: build() compares the whole tag with written-out markup, and
// typedQuoteReadsBack() has Python parse a tag whose source holds quotes. SoundChoices carries the
// dialog's state into the builder. Declaring it to Qt's meta-type system lets build_data() store
// it in a table column and build() fetch it again.
Q_DECLARE_METATYPE(SoundChoices)

class TestSoundMarkup : public QObject
{
    Q_OBJECT
private slots:
    void typedQuoteReadsBack_data();
    void typedQuoteReadsBack();
    void build_data();
    void build();
};

void TestSoundMarkup::build_data()
{
    QTest::addColumn<SoundChoices>("choices");
    QTest::addColumn<QString>("markup");

    const SoundChoices embed;
    QTest::newRow("empty player") << embed << R"(<embed loop="False" autostart="False" hidden="False">)";

    // One value is edited from row to row and each row stores a copy, so moving a row changes what
    // it tests.
    SoundChoices c = embed;
    c.background = true;
    QTest::newRow("empty background sound") << c << "<bgsound>";

    c.bgSource = "a.wav";
    c.bgLoop = "Infinite";
    c.balance = -500;
    c.volume = -1000;
    c.delay = "2";
    QTest::newRow("full background sound")
        << c << R"(<bgsound src="a.wav" loop="Infinite" balance="-500" volume="-1000" delay="2">)";
    // Zero volume and an empty delay drop their attributes, while balance 10000 stays, written
    // without a plus sign.
    c.balance = 10000;
    c.volume = 0;
    c.delay.clear();
    QTest::newRow("positive balance, full volume")
        << c << R"(<bgsound src="a.wav" loop="Infinite" balance="10000">)";

    // Starting again from the default clears the background fields, which the last row relies on.
    c = embed;
    c.embedSource = "sub/b.mid";
    c.loop = true;
    c.autoplay = true;
    c.width = "145";
    c.height = "60";
    QTest::newRow("sized player")
        << c << R"(<embed src="sub/b.mid" loop="True" autostart="True" hidden="False" width="145" height="60">)";
    // Width 145 and height 60 are still set here, so hidden alone removes them.
    c.hidden = true;
    QTest::newRow("hidden player has no size")
        << c << R"(<embed src="sub/b.mid" loop="True" autostart="True" hidden="True">)";
    // The player fields are still filled, yet background alone picks the tag, and its own empty
    // fields write nothing.
    c.background = true;
    QTest::newRow("the current tab decides") << c << "<bgsound>";
}

void TestSoundMarkup::build()
{
    QFETCH(SoundChoices, choices);
    QFETCH(QString, markup);
    QCOMPARE(BuildSoundTag(choices), markup);
}


void TestSoundMarkup::typedQuoteReadsBack_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("read");
    SoundChoices c;
    c.background = true;
    c.bgSource = "say \"hi\".wav";
    QTest::newRow("source") << BuildSoundTag(c)
                            << QStringList{"bgsound", "src=say \"hi\".wav"};
}

void TestSoundMarkup::typedQuoteReadsBack()
{
    // Python's html.parser, a reader that owes nothing to this program, must
    // read the typed value back whole from the tag the builder wrote.
    SKIP_WITHOUT_PACKAGE(Needs::program("python3"), "python3");
    QFETCH(QString, written);
    QFETCH(QStringList, read);
    // A quote that ended the value early would leave src as "say " and make the lists differ.
    QCOMPARE(PythonReadsTag(written), read);
}

QTEST_APPLESS_MAIN(TestSoundMarkup)
#include "tst_soundmarkup.moc"
