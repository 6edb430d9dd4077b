/*
 * Follows a sound request through its stages, with recording fakes in place of audio. The player
 * decides whether a request goes out, by the setting and the time since the last sound. The mixer
 * loads voices as they are needed and stops the other sounds, and the real output carries requests
 * to its own thread. The fakes write to logs that the tests read; for the threaded output this
 * happens only after shutdown(), when its thread has ended. Tables check which phase changes make
 * a sound, and each sound's name, volume and file.
 */
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "ui/LFSound.h"
#include "ui/LFSoundOutput.h"
#include "ui/LFSoundPlayer.h"
#include "ui/SoundEffectOutput.h"
#include "ui/SoundMixer.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>

using namespace corvane;

namespace {

class RecordingOutput final : public LFSoundOutput {
public:
    void preload(const QList<LFSound>& sounds) override { preloaded += sounds; }
    void play(LFSound sound) override { played << sound; }
    QList<LFSound> preloaded;
    QList<LFSound> played;
};

class SoundPlayerTest : public ::testing::Test {
protected:
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    RecordingOutput output;
    // The player's clock in milliseconds, moved by hand so that repeats are tested without
    // waiting.
    qint64 now = 10'000;
    // Declared last because it is built from defaults and output, and its clock reads now.
    LFSoundPlayer player{defaults, output, [this] { return now; }};
};

} // namespace

TEST_F(SoundPlayerTest, TheSettingSilencesEverything)
{
    struct Case {
        QVariant stored;
        bool plays;
    };
    // The stored type decides, not what the value converts to: QVariant would turn both the text
    // "false" and the number 0 into false, yet both leave sounds on.
    const Case cases[] = {
        {QVariant(), true},          {QVariant(true), true},
        {QVariant(false), false},    {QVariant(QStringLiteral("false")), true}, // not a Boolean: the default, on
        {QVariant(qint64(0)), true},
    };
    for (const Case& c : cases) {
        defaults.setValue("settings.playSounds", c.stored);
        output.played.clear();
        // Every case plays the same sound, so the clock must jump past the repeat window, or a
        // later case could stay silent for the wrong reason.
        now += 10'000;
        player.play(LFSound::cleanDone);
        EXPECT_EQ(player.isEnabled(), c.plays) << c.stored.toString().toStdString();
        EXPECT_EQ(output.played.size(), c.plays ? 1 : 0) << c.stored.toString().toStdString();
    }
}

TEST_F(SoundPlayerTest, RepeatsWithinOneAndAHalfSecondsAreDropped)
{
    struct Step {
        qint64 advance;
        LFSound sound;
        bool plays;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The gap is measured from the last sound that played. In the fourth case the repeat at 1000
    // is dropped and the next, at 1600, plays: it comes 1600 after the first, and the 600 since
    // the dropped one does not count. A different sound in between lifts the limit, so in the last
    // case scanStart plays again after only 600.
    const Case cases[] = {
        {"1 s apart plays once", {{0, LFSound::scanFinish, true}, {1000, LFSound::scanFinish, false}}},
        {"1.6 s apart plays twice", {{0, LFSound::scanFinish, true}, {1600, LFSound::scanFinish, true}}},
        {"exactly 1.5 s plays", {{0, LFSound::stopped, true}, {1500, LFSound::stopped, true}}},
        {"a dropped repeat does not restart the window",
         {{0, LFSound::scanFinish, true}, {1000, LFSound::scanFinish, false}, {600, LFSound::scanFinish, true}}},
        {"only the last sound counts",
         {{0, LFSound::scanStart, true}, {300, LFSound::scanFinish, true}, {300, LFSound::scanStart, true}}},
    };
    for (const Case& c : cases) {
        // A new player has no last sound, so the first step of each case plays although it
        // advances the clock by 0.
        LFSoundPlayer fresh(defaults, output, [this] { return now; });
        output.played.clear();
        QList<LFSound> expected;
        for (const Step& step : c.steps) {
            now += step.advance;
            fresh.play(step.sound);
            if (step.plays)
                expected << step.sound;
        }
        EXPECT_EQ(output.played, expected) << c.name;
    }
}

TEST_F(SoundPlayerTest, TicksAreNeverDropped)
{
    // The clock stands still here, so another sound would play once and lose its nine repeats.
    for (int i = 0; i < 10; ++i)
        player.play(LFSound::tick);
    EXPECT_EQ(output.played.size(), 10);
}

TEST(LFSound, PhaseChangesToSounds)
{
    struct Case {
        const char* from;
        const char* to;
        std::optional<LFSound> sound;
    };
    // Preparing, scanning, scanningAll and paused act as one running state. Moves within it are
    // silent; leaving it gives stopped for idle, failed or cancelled, and scanFinish for results
    // or done. Going from idle to results is silent because no scan was running.
    const Case cases[] = {
        {"idle", "scanning", LFSound::scanStart},
        {"idle", "preparing", LFSound::scanStart},
        {"failed", "scanningAll", LFSound::scanStart},
        {"scanning", "scanningAll", std::nullopt},
        {"scanning", "paused", std::nullopt},
        {"paused", "scanning", std::nullopt},
        {"paused", "idle", LFSound::stopped},
        {"scanning", "failed", LFSound::stopped},
        {"preparing", "cancelled", LFSound::stopped},
        {"scanning", "results", LFSound::scanFinish},
        {"scanningAll", "done", LFSound::scanFinish},
        {"idle", "paused", std::nullopt},
        {"idle", "results", std::nullopt},
        {"results", "idle", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(soundForPhaseChange(QString::fromLatin1(c.from), QString::fromLatin1(c.to)), c.sound)
            << c.from << " -> " << c.to;
}

TEST(LFSound, NamesAndVolumes)
{
    for (LFSound sound : allSounds()) {
        // The name has to survive the round trip; it is also the base name of the sound's file.
        EXPECT_EQ(soundFromString(toString(sound)), sound);
        EXPECT_DOUBLE_EQ(soundVolume(sound), sound == LFSound::tick ? 0.5 : 0.7);
        // Every sound ships with the application.
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/corvane/sounds/") + toString(sound) + QStringLiteral(".wav")))
            << toString(sound).toStdString();
    }
    EXPECT_EQ(toString(LFSound::scanStart), QStringLiteral("sound-scan-start"));
    EXPECT_FALSE(soundFromString(QStringLiteral("sound-tock")).has_value());
}

namespace {

// Shared by all the fake voices of a test. A fake never finishes by itself, so a sound stays in
// playing until it is stopped.
struct VoiceLog {
    std::map<LFSound, int> loads;
    std::set<LFSound> playing;
    std::vector<std::pair<char, LFSound>> events; // 's' stop, 'p' play
};

class FakeVoice final : public SoundVoice {
public:
    FakeVoice(VoiceLog& log, LFSound sound)
        : log_(log)
        , sound_(sound)
    {
    }
    bool isPlaying() const override { return log_.playing.count(sound_) > 0; }
    void stop() override
    {
        log_.playing.erase(sound_);
        log_.events.emplace_back('s', sound_);
    }
    void playFromStart() override
    {
        log_.playing.insert(sound_);
        log_.events.emplace_back('p', sound_);
    }

private:
    VoiceLog& log_;
    LFSound sound_;
};

} // namespace

TEST(SoundMixer, ANewSoundCutsOffOthersButNeverTheTick)
{
    VoiceLog log;
    SoundMixer mixer([&log](LFSound sound) {
        ++log.loads[sound];
        return std::make_unique<FakeVoice>(log, sound);
    });
    mixer.play(LFSound::tick);
    mixer.play(LFSound::cleanDone);
    log.events.clear();
    mixer.play(LFSound::scanStart);
    EXPECT_EQ(log.playing, (std::set<LFSound>{LFSound::tick, LFSound::scanStart}));
    // The order is checked too: the old sound stops before the new one starts.
    EXPECT_EQ(log.events,
              (std::vector<std::pair<char, LFSound>>{{'s', LFSound::cleanDone}, {'p', LFSound::scanStart}}));

    log.events.clear();
    mixer.play(LFSound::scanStart); // the same sound restarts rather than stopping itself
    EXPECT_EQ(log.events, (std::vector<std::pair<char, LFSound>>{{'p', LFSound::scanStart}}));
    // The voice is kept after its first load, so a restart does not load it again.
    EXPECT_EQ(log.loads[LFSound::scanStart], 1);
}

TEST(SoundMixer, AFailedLoadIsTriedAgain)
{
    VoiceLog log;
    bool available = false;
    SoundMixer mixer([&](LFSound sound) -> std::unique_ptr<SoundVoice> {
        ++log.loads[sound];
        if (!available)
            return nullptr;
        return std::make_unique<FakeVoice>(log, sound);
    });
    mixer.preload(LFSound::stopped);
    mixer.play(LFSound::stopped);
    EXPECT_TRUE(log.events.empty());
    available = true;
    mixer.play(LFSound::stopped);
    mixer.play(LFSound::stopped);
    // The three loads are the failed preload, the failed play and the one that succeeded. The last
    // request reuses that voice, which makes two plays.
    EXPECT_EQ(log.loads[LFSound::stopped], 3);
    EXPECT_EQ(log.events.size(), 2u);
}

namespace {

// What the real output asked of its voices, and on which thread.
struct OutputLog {
    std::mutex mutex;
    QStringList loads; // "<file name> <volume>"
    QStringList events; // "play <file name>" or "stop <file name>"
    QSet<QThread*> threads;

    // The list passed in must belong to this same log, since only this log's mutex guards the
    // write. The calling thread is noted under the same lock.
    void add(QStringList& list, const QString& entry)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        list << entry;
        threads.insert(QThread::currentThread());
    }
};

class RecordingVoice final : public SoundVoice {
public:
    RecordingVoice(OutputLog& log, QString name)
        : log_(log)
        , name_(std::move(name))
    {
    }
    bool isPlaying() const override { return playing_; }
    void stop() override
    {
        playing_ = false;
        log_.add(log_.events, QStringLiteral("stop ") + name_);
    }
    void playFromStart() override
    {
        playing_ = true;
        log_.add(log_.events, QStringLiteral("play ") + name_);
    }

private:
    OutputLog& log_;
    QString name_;
    // Read and written without the log's lock, so a voice must be used from one thread at a time.
    bool playing_ = false;
};

} // namespace

// The real output with voices that record: every request reaches its sound's file, in order,
// on the output's own thread; a sound without a file stays silent; nothing plays after shutdown.
TEST(SoundEffectOutput, PlaysEachSoundFromItsFileOnItsOwnThread)
{
    test::TemporaryDirectory dir;
    for (const char* name : {"sound-scan-start.wav", "sound-stopped.wav"}) {
        // The files stay empty, as the recording voices never read them; what matters is which
        // names exist.
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    OutputLog log;
    // log is declared before output and so outlives it, which keeps the reference valid while the
    // output's thread may still write.
    SoundEffectOutput output(dir.path(), [&log](const QUrl& source, double volume) {
        const QString name = source.fileName();
        log.add(log.loads, name + QLatin1Char(' ') + QString::number(volume));
        return std::make_unique<RecordingVoice>(log, name);
    });
    output.preload({LFSound::scanStart, LFSound::tick});
    output.play(LFSound::scanStart);
    output.play(LFSound::tick);
    output.play(LFSound::stopped);
    output.shutdown(); // the output's thread has ended: every earlier request has run
    output.play(LFSound::scanFinish);

    // The tick has no file here, so it is looked for again at each request and never loads.
    EXPECT_EQ(log.loads, (QStringList{"sound-scan-start.wav 0.7", "sound-stopped.wav 0.7"}));
    // The tick has no voice here and so does not cut off scanStart; the next sound with a file
    // does, and the stop comes before its play.
    EXPECT_EQ(log.events,
              (QStringList{"play sound-scan-start.wav", "stop sound-scan-start.wav", "play sound-stopped.wav"}));
    ASSERT_EQ(log.threads.size(), 1);
    EXPECT_NE(*log.threads.begin(), QThread::currentThread());

    // The host's own output, with or without an audio device, shuts down the same way.
    SoundEffectOutput hostOutput;
    // Nothing is asserted about this output: the test only needs both calls to return.
    hostOutput.play(LFSound::tick);
    hostOutput.shutdown();
}
