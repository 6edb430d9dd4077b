#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

namespace corvane {

class LFSoundOutput;
class UserDefaults;
enum class LFSound;

// Plays the interface sounds when the user has them on, dropping a quick repeat of the
// same sound (the tick excepted) within 1.5 seconds.
class LFSoundPlayer {
public:
    // Milliseconds on a clock that never runs backwards.
    using Clock = std::function<qint64()>;

    static constexpr qint64 kRepeatWindowMilliseconds = 1500;

    LFSoundPlayer(UserDefaults& defaults, LFSoundOutput& output, Clock clock = {});

    // The player of the application: standard defaults and the bundled sounds.
    static LFSoundPlayer& shared();

    // "settings.playSounds" when it holds a Boolean; on otherwise.
    bool isEnabled() const;
    void play(LFSound sound);

    LFSoundOutput& output() { return output_; }

private:
    struct Played {
        LFSound sound;
        qint64 at;
    };

    UserDefaults& defaults_;
    LFSoundOutput& output_;
    Clock clock_;
    std::optional<Played> lastPlayed_;
};

} // namespace corvane
