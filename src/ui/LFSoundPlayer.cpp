/*
 * Gates the interface sounds on the user's setting and on a repeat window, then hands them to the
 * output. The setting is read on each play, so a change takes effect with the next sound.
 */
#include "ui/LFSoundPlayer.h"

#include "platform/foundation/UserDefaults.h"
#include "ui/LFSound.h"
#include "ui/SoundEffectOutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace corvane {

LFSoundPlayer::LFSoundPlayer(UserDefaults& defaults, LFSoundOutput& output, Clock clock)
    : defaults_(defaults)
    , output_(output)
    , clock_(std::move(clock))
{
    if (!clock_) {
        clock_ = [] {
            // One timer serves every player that was given no clock; it starts at the first
            // reading.
            static QElapsedTimer started = [] {
                QElapsedTimer timer;
                timer.start();
                return timer;
            }();
            return started.elapsed();
        };
    }
}

LFSoundPlayer& LFSoundPlayer::shared()
{
    // Lives for the whole process; its sound thread stops when the application quits.
    static LFSoundPlayer* player = [] {
        auto* output = new SoundEffectOutput;
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [output] { output->shutdown(); });
        return new LFSoundPlayer(UserDefaults::standard(), *output);
    }();
    return *player;
}

bool LFSoundPlayer::isEnabled() const
{
    return defaults_.boolValue(QStringLiteral("settings.playSounds")).value_or(true);
}

void LFSoundPlayer::play(LFSound sound)
{
    if (!isEnabled())
        return;
    const qint64 now = clock_();
    // With a play at 1000 ms, the same sound is dropped at 2499 and plays at 2500. A dropped
    // repeat leaves lastPlayed_ alone, so it does not extend the window.
    if (lastPlayed_ && lastPlayed_->sound == sound && sound != LFSound::tick
        && now - lastPlayed_->at < kRepeatWindowMilliseconds)
        return;
    output_.play(sound);
    lastPlayed_ = Played{sound, now};
}

} // namespace corvane
