/*
 * Checks performLaunchActions by what it leaves in a journal. The fixture's steps each append a
 * line to one QStringList, and the sound player adds its own through an output that writes to the
 * same list, so comparing the whole list proves both what ran and in which order. Passing true as
 * the second argument has to leave the list empty.
 */
#include "app/LaunchActions.h"

#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "ui/LFSound.h"
#include "ui/LFSoundOutput.h"
#include "ui/LFSoundPlayer.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// Records what it is asked to load or play, in order, into the shared journal.
class JournalSoundOutput final : public LFSoundOutput {
public:
    explicit JournalSoundOutput(QStringList& journal)
        : journal_(journal)
    {
    }
    void preload(const QList<LFSound>& sounds) override
    {
        QStringList names;
        for (const LFSound sound : sounds)
            names << toString(sound);
        journal_ << QStringLiteral("preload ") + names.join(QLatin1Char(','));
    }
    void play(LFSound sound) override { journal_ << QStringLiteral("play ") + toString(sound); }

private:
    QStringList& journal_;
};

class LaunchActionsTest : public ::testing::Test {
protected:
    // The lambdas capture the fixture and the steps hold the player's address, so the result must
    // not outlive the test.
    LaunchActionSteps journaledSteps()
    {
        LaunchActionSteps steps;
        steps.centerMainWindow = [this] { journal << QStringLiteral("center"); };
        steps.configureMenuBar = [this] { journal << QStringLiteral("menu bar"); };
        // QString::arg formats the double in its short form, so an age of 900.0 is written as
        // "health 900".
        steps.refreshMacHealthIfStale = [this](double age) { journal << QStringLiteral("health %1").arg(age); };
        steps.soundPlayer = &player;
        return steps;
    }

    static QString allFiveSounds()
    {
        return QStringLiteral("preload sound-scan-start,sound-scan-finish,sound-clean-done,sound-tick,sound-stopped");
    }

    test::TemporaryDirectory dir;
    // The order of these members matters: defaults needs the folder's path, output keeps a
    // reference to journal, and player is built from defaults and output.
    UserDefaults defaults{dir.filePath("defaults.plist")};
    QStringList journal;
    JournalSoundOutput output{journal};
    LFSoundPlayer player{defaults, output};
};

TEST_F(LaunchActionsTest, RunInOrderWindowMenuBarHealthSounds)
{
    performLaunchActions(journaledSteps(), false);

    EXPECT_EQ(journal, QStringList({"center", "menu bar", "health 900", allFiveSounds()}));
}

TEST_F(LaunchActionsTest, NothingRunsUnderTheTestHost)
{
    performLaunchActions(journaledSteps(), true);

    EXPECT_TRUE(journal.isEmpty()) << journal.join(QLatin1Char('|')).toStdString();
}

TEST_F(LaunchActionsTest, SoundsArePreloadedUnlessTurnedOff)
{
    struct Case {
        const char* name;
        QVariant stored; // invalid: the key is absent
        bool preloads;
    };
    const Case cases[] = {
        {"absent", QVariant(), true},
        {"on", QVariant(true), true},
        {"off", QVariant(false), false},
        // A value of another type is no choice at all, so sounds stay on.
        {"text", QVariant(QStringLiteral("false")), true},
    };
    for (const Case& c : cases) {
        // The cases share one journal, so a line left by the case before would fail this one.
        journal.clear();
        defaults.setValue(QStringLiteral("settings.playSounds"), c.stored);
        // With the player as the sole step, the journal can hold nothing but a preload line.
        LaunchActionSteps steps;
        steps.soundPlayer = &player;

        performLaunchActions(steps, false);

        EXPECT_EQ(journal, c.preloads ? QStringList{allFiveSounds()} : QStringList()) << c.name;
    }
}

TEST_F(LaunchActionsTest, MissingStepsAreSkipped)
{
    LaunchActionSteps steps;
    steps.configureMenuBar = [this] { journal << QStringLiteral("menu bar"); };

    performLaunchActions(steps, false);

    EXPECT_EQ(journal, QStringList{"menu bar"});
}

} // namespace
