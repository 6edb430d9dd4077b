/*
 * Turns storage readings, pointer hover and clicks into what the rail's card shows. Storage,
 * settings and reaction signals are connected in the constructor, and the setters emit a change
 * signal only when a value differs. The mood is not stored: mood() works it out from the hover
 * flag and the awake period held by the reactions object, so a change of either emits moodChanged.
 */
#include "app/shell/SidebarRailFreeSpaceModel.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"

namespace corvane {
namespace {

constexpr double kRailLeaveAwakeSeconds = 3;

} // namespace

SidebarRailFreeSpaceModel::SidebarRailFreeSpaceModel(StorageStatusModel& storage, UserDefaults& defaults,
                                                     FuzzleReactions::Sources sources, QObject* parent)
    : QObject(parent)
    , storage_(storage)
    , defaults_(defaults)
    , reactions_(new FuzzleReactions(std::move(sources), FuzzleReactions::DoubleClick::trickOnly, this))
    , showsFuzzle_(storedShowsFuzzle(defaults))
    , style_(storedFuzzleStyle(defaults))
{
    // The help text is formatted from the current snapshot at each read, so a new snapshot needs
    // just the signal.
    connect(&storage_, &StorageStatusModel::snapshotChanged, this, &SidebarRailFreeSpaceModel::helpTextChanged);
    connect(&defaults_, &UserDefaults::valueChanged, this, &SidebarRailFreeSpaceModel::storedSettingChanged);
    connect(reactions_, &FuzzleReactions::awakeUntilChanged, this, &SidebarRailFreeSpaceModel::moodChanged);
}

SidebarRailFreeSpaceModel::~SidebarRailFreeSpaceModel() = default;

QString SidebarRailFreeSpaceModel::helpText() const
{
    const std::optional<StorageCapacitySnapshot>& snapshot = storage_.snapshot();
    return snapshot ? formatByteCount(snapshot->availableBytes) + QStringLiteral(" free")
                    : QStringLiteral("Free space");
}

SidebarFuzzle::Mood SidebarRailFreeSpaceModel::mood() const
{
    return hovered_ || reactions_->awakeUntil() ? SidebarFuzzle::Mood::Awake : SidebarFuzzle::Mood::Asleep;
}

void SidebarRailFreeSpaceModel::setReduceMotion(bool reduce)
{
    if (reduce == reduceMotion_)
        return;
    reduceMotion_ = reduce;
    Q_EMIT reduceMotionChanged();
}

void SidebarRailFreeSpaceModel::setHovered(bool hovered)
{
    if (hovered == hovered_)
        return;
    hovered_ = hovered;
    // With the pointer gone, hovered_ no longer keeps the mascot awake, so the extra seconds are
    // asked for before readers are told to look at the mood again.
    if (!hovered)
        reactions_->keepAwake(kRailLeaveAwakeSeconds);
    Q_EMIT moodChanged();
}

void SidebarRailFreeSpaceModel::click()
{
    if (!showsFuzzle_)
        return;
    reactions_->click(reduceMotion_ ? FuzzleReactions::Motion::reduced : FuzzleReactions::Motion::full);
}

void SidebarRailFreeSpaceModel::storedSettingChanged(const QString& key)
{
    if (key != showsFuzzleKey() && key != fuzzleStyleKey())
        return;
    const bool shows = storedShowsFuzzle(defaults_);
    const FuzzleStyle style = storedFuzzleStyle(defaults_);
    // Both settings share one signal, sent when at least one differs; storing the same value again
    // stays silent.
    if (shows == showsFuzzle_ && style == style_)
        return;
    showsFuzzle_ = shows;
    style_ = style;
    Q_EMIT settingsChanged();
}

} // namespace corvane
