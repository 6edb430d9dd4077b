#include "ui/SoundEffectOutput.h"

#include "ui/LFSound.h"
#include "ui/SoundMixer.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>

namespace corvane {
namespace {

class SoundEffectVoice final : public SoundVoice {
public:
    SoundEffectVoice(const QUrl& source, double volume)
    {
        effect_.setSource(source);
        effect_.setVolume(float(volume));
    }

    bool isPlaying() const override { return effect_.isPlaying(); }
    void stop() override { effect_.stop(); }
    void playFromStart() override
    {
        effect_.stop();
        effect_.play();
    }

private:
    QSoundEffect effect_;
};

QUrl sourceUrl(const QString& path)
{
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

} // namespace

SoundEffectOutput::SoundEffectOutput(QString soundFolder, VoiceMaker makeVoice)
    : soundFolder_(std::move(soundFolder))
    , thread_(std::make_unique<QThread>())
{
    thread_->setObjectName(QStringLiteral("app.corvane.Corvane.sound"));
    worker_ = new QObject;
    worker_->moveToThread(thread_.get());
    QObject::connect(thread_.get(), &QThread::finished, worker_, &QObject::deleteLater);
    if (!makeVoice) {
        // Asked here, on the caller's thread, so the media backend starts on the GUI thread.
        const bool hasAudioOutput = !QMediaDevices::audioOutputs().isEmpty();
        makeVoice = [hasAudioOutput](const QUrl& source, double volume) -> std::unique_ptr<SoundVoice> {
            if (!hasAudioOutput)
                return nullptr;
            return std::make_unique<SoundEffectVoice>(source, volume);
        };
    }
    const QString folder = soundFolder_;
    mixer_ = std::make_unique<SoundMixer>([folder, makeVoice](LFSound sound) -> std::unique_ptr<SoundVoice> {
        const QString path = folder + QLatin1Char('/') + toString(sound) + QStringLiteral(".wav");
        if (!QFile::exists(path))
            return nullptr;
        return makeVoice(sourceUrl(path), soundVolume(sound));
    });
    thread_->start();
}

SoundEffectOutput::~SoundEffectOutput()
{
    shutdown();
}

void SoundEffectOutput::preload(const QList<LFSound>& sounds)
{
    if (worker_ == nullptr)
        return;
    SoundMixer* mixer = mixer_.get();
    QMetaObject::invokeMethod(worker_, [mixer, sounds] {
        for (LFSound sound : sounds)
            mixer->preload(sound);
    });
}

void SoundEffectOutput::play(LFSound sound)
{
    if (worker_ == nullptr)
        return;
    SoundMixer* mixer = mixer_.get();
    QMetaObject::invokeMethod(worker_, [mixer, sound] { mixer->play(sound); });
}

void SoundEffectOutput::shutdown()
{
    if (worker_ == nullptr)
        return;
    // The sound effects belong to the worker thread and must be released there, after every
    // request made before. Waited for: a thread told to quit before its loop has started never
    // runs what is queued, which would drop those requests and leak the sounds.
    SoundMixer* mixer = mixer_.release();
    QMetaObject::invokeMethod(
        worker_, [mixer] { delete mixer; }, Qt::BlockingQueuedConnection);
    worker_ = nullptr;
    thread_->quit();
    thread_->wait();
}

} // namespace corvane
