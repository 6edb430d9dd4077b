#pragma once

#include <QList>

namespace corvane {

enum class LFSound;

// Plays the interface sounds without making the caller wait for the disk or the audio device.
class LFSoundOutput {
public:
    virtual ~LFSoundOutput() = default;
    // Loads the sounds ahead of their first play; returns at once.
    virtual void preload(const QList<LFSound>& sounds) = 0;
    // Starts the sound from its beginning; returns at once.
    virtual void play(LFSound sound) = 0;
};

} // namespace corvane
