/*
 * Loads each sound's voice on first request and reuses it for both preloading and playing; the
 * shared map has no lock, so calls must not overlap.
 */
#include "ui/SoundMixer.h"

#include "ui/LFSound.h"

namespace corvane {

SoundMixer::SoundMixer(VoiceFactory factory)
    : factory_(std::move(factory))
{
}

SoundMixer::~SoundMixer() = default;

SoundVoice* SoundMixer::voice(LFSound sound)
{
    if (auto it = voices_.find(sound); it != voices_.end())
        return it->second.get();
    std::unique_ptr<SoundVoice> loaded = factory_(sound);
    if (!loaded)
        return nullptr;
    return voices_.emplace(sound, std::move(loaded)).first->second.get();
}

void SoundMixer::preload(LFSound sound)
{
    voice(sound);
}

void SoundMixer::play(LFSound sound)
{
    // Resolved before the loop, so a sound that fails to load leaves the ones already playing
    // alone.
    SoundVoice* chosen = voice(sound);
    if (chosen == nullptr)
        return;
    for (auto& [other, otherVoice] : voices_) {
        if (other != sound && other != LFSound::tick && otherVoice->isPlaying())
            otherVoice->stop();
    }
    chosen->playFromStart();
}

} // namespace corvane
