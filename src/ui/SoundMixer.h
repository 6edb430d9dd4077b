#pragma once

#include <functional>
#include <map>
#include <memory>

namespace corvane {

enum class LFSound;

// One loaded sound, ready to play.
class SoundVoice {
public:
    virtual ~SoundVoice() = default;
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;
    // Restarts from the beginning when it is already playing.
    virtual void playFromStart() = 0;
};

// Keeps one voice per sound and decides what a new sound cuts off. A sound that fails to
// load is not remembered, so every later request tries again.
class SoundMixer {
public:
    // Loads a sound at its volume; nullptr when it cannot be loaded.
    using VoiceFactory = std::function<std::unique_ptr<SoundVoice>(LFSound)>;

    explicit SoundMixer(VoiceFactory factory);
    ~SoundMixer();

    void preload(LFSound sound);
    // Stops every other playing sound but the tick, which is never cut off, then plays.
    void play(LFSound sound);

private:
    SoundVoice* voice(LFSound sound);

    VoiceFactory factory_;
    std::map<LFSound, std::unique_ptr<SoundVoice>> voices_;
};

} // namespace corvane
