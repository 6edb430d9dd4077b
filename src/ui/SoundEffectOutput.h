#pragma once

#include "ui/LFSoundOutput.h"

#include <QString>

#include <functional>
#include <memory>

class QThread;
class QObject;
class QUrl;

namespace corvane {

class SoundMixer;
class SoundVoice;

// Plays the bundled WAV sounds with QSoundEffect on a thread of its own, so loading and
// starting a sound never blocks the caller. Silent when the host has no audio output.
class SoundEffectOutput final : public LFSoundOutput {
public:
    // Loads one sound file at its volume, on the output's thread; nullptr when it cannot.
    using VoiceMaker = std::function<std::unique_ptr<SoundVoice>(const QUrl& source, double volume)>;

    // soundFolder holds "<raw value>.wav" for each sound; the default is the bundled set.
    // `makeVoice` defaults to a QSoundEffect, or to nothing on a host without audio output.
    explicit SoundEffectOutput(QString soundFolder = QStringLiteral(":/corvane/sounds"), VoiceMaker makeVoice = {});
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
