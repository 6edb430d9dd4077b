#include "ui/quick/LFHeroFolderStage.h"

#include "ui/HeroFolderStage.h"

#include <QObject>

namespace corvane {
namespace {

int indexOrNone(std::optional<size_t> index)
{
    return index ? int(*index) : -1;
}

QVariant member(const QVariant& report, const QPointer<QObject>& object, const char* name)
{
    if (report.value<QObject*>())
        return object ? object->property(name) : QVariant();
    return report.toMap().value(QString::fromLatin1(name));
}

} // namespace

LFHeroFolderStage::LFHeroFolderStage(QObject* parent)
    : QObject(parent)
    , stage_(std::make_unique<HeroFolderStage>(timerMotionScheduler(this)))
{
    stage_->setChangeHandler([this] { Q_EMIT stageChanged(); });
}

LFHeroFolderStage::~LFHeroFolderStage() = default;

void LFHeroFolderStage::setPhase(const QString& phase)
{
    if (phase == phase_)
        return;
    phase_ = phase;
    Q_EMIT phaseChanged();
    update();
}

void LFHeroFolderStage::setAnimates(bool animates)
{
    if (animates == animates_)
        return;
    animates_ = animates;
    stage_->setAnimates(animates);
    Q_EMIT animatesChanged();
}

void LFHeroFolderStage::setReports(const QVariantList& reports)
{
    reports_ = reports;
    reportObjects_.clear();
    for (const QVariant& report : reports)
        reportObjects_.append(QPointer<QObject>(report.value<QObject*>()));
    Q_EMIT reportsChanged();
    update();
}

void LFHeroFolderStage::update()
{
    std::vector<HeroFolderStage::Slot> entries;
    entries.reserve(size_t(reports_.size()));
    for (qsizetype index = 0; index < reports_.size(); ++index) {
        const QVariant& report = reports_[index];
        const QPointer<QObject>& object = reportObjects_[index];
        entries.push_back({member(report, object, "phase").toString(), member(report, object, "isScanning").toBool()});
    }
    stage_->update(phase_, std::move(entries));
}

int LFHeroFolderStage::target() const
{
    return indexOrNone(stage_->target());
}

int LFHeroFolderStage::source() const
{
    return indexOrNone(stage_->source());
}

bool LFHeroFolderStage::folderVisible() const
{
    return stage_->folderVisible();
}

QString LFHeroFolderStage::shownPhase() const
{
    return stage_->shownPhase().value_or(QString());
}

} // namespace corvane
