/*
 * Exposes a folder stage to QML: the phase and a list of report objects go in, and the target,
 * source, visibility and shown phase come out. Setting the phase or the reports calls update(),
 * which copies each report's properties into plain slots for the stage. The stage's change handler
 * raises stageChanged, on which QML can read the results again.
 */
#include "ui/quick/LFHeroFolderStage.h"

#include "ui/HeroFolderStage.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

namespace corvane {
namespace {

int indexOrNone(std::optional<size_t> index)
{
    return index ? int(*index) : -1;
}

QVariant member(const QPointer<QObject>& report, const char* name)
{
    // A destroyed report gives an invalid QVariant, which update() reads as an empty phase and not
    // scanning.
    return report ? report->property(name) : QVariant();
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

QList<QObject*> LFHeroFolderStage::reports() const
{
    QList<QObject*> reports;
    reports.reserve(reports_.size());
    for (const QPointer<QObject>& report : reports_)
        reports.append(report.data());
    return reports;
}

void LFHeroFolderStage::setReports(const QList<QObject*>& reports)
{
    // There is no check for an equal list, so assigning the same reports again still reads their
    // properties afresh.
    reports_.clear();
    for (QObject* report : reports)
        reports_.append(QPointer<QObject>(report));
    Q_EMIT reportsChanged();
    update();
}

void LFHeroFolderStage::update()
{
    std::vector<HeroFolderStage::Slot> entries;
    entries.reserve(size_t(reports_.size()));
    // Destroyed reports keep their slot, so slot positions continue to match positions in reports.
    for (const QPointer<QObject>& report : reports_)
        entries.push_back({member(report, "phase").toString(), member(report, "isScanning").toBool()});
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
