#pragma once

#include "ui/LFSoundOutput.h"

#include <QString>

#include <memory>

class QThread;
class QObject;

namespace corvane {

class SoundMixer;

// Plays the bundled WAV sounds with QSoundEffect on a thread of its own, so loading and
// starting a sound never blocks the caller. Silent when the host has no audio output.
class SoundEffectOutput final : public LFSoundOutput {
public:
    // soundFolder holds "<raw value>.wav" for each sound; the default is the bundled set.
    explicit SoundEffectOutput(QString soundFolder = QStringLiteral(":/corvane/sounds"));
    ~SoundEffectOutput() override;

    void preload(const QList<LFSound>& sounds) override;
    void play(LFSound sound) override;

    // Releases the sounds and stops the thread; later requests are ignored.
    void shutdown();

private:
    QString soundFolder_;
    std::unique_ptr<QThread> thread_;
    QObject* worker_ = nullptr;
    std::unique_ptr<SoundMixer> mixer_;
};

} // namespace corvane
