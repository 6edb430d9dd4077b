/*
 * Gathers the settings, storage figures, optional tools and Full Disk Access state of one
 * environment into texts, switches and actions for the Settings view. setEnvironment() must come
 * first: it wires the services to this object, and until then getters return defaults and actions
 * do nothing. Setters only write to the services; the change returns through their signals, which
 * are bundled into a few signals here, such as storedSettingsChanged() and rememberedChanged().
 * Clearing the cache takes two steps, requestClear() and then confirmClear() or cancelClear().
 */
#include "SettingsViewModel.h"

#include "access/FullDiskAccessChecker.h"
#include "access/FullDiskAccessSettingsOpening.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "settings/LumenfoldStorageSettingsModel.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "storage/owned/PerformanceCacheMode.h"
#include "ui/LFSound.h"
#include "ui/LFSoundPlayer.h"

namespace corvane {

namespace {

// This and the two keys below name saved values. Under a changed key an earlier choice would no
// longer be found, and the switch would read as on again.
QString settingsShowMenuBarKey()
{
    return QStringLiteral("settings.showMenuBarUtility");
}
QString settingsPlaySoundsKey()
{
    return QStringLiteral("settings.playSounds");
}
QString settingsNudgesKey()
{
    return QStringLiteral("nudges.enabled");
}

std::optional<OptionalTools::Choice> settingsChoiceNamed(const QString& text)
{
    // choiceFromString() returns a choice for any text, so an unknown one shows only in the way
    // back: if the choice's own text differs from the input, the input named nothing. This keeps a
    // mistyped text from being stored as some other choice.
    const OptionalTools::Choice choice = OptionalTools::choiceFromString(text);
    if (OptionalTools::toString(choice) != text)
        return std::nullopt;
    return choice;
}

} // namespace

SettingsViewModel::SettingsViewModel(QObject* parent)
    : QObject(parent)
{
}

SettingsViewModel::~SettingsViewModel() = default;

QString SettingsViewModel::clearConfirmationQuestion()
{
    return QStringLiteral("Clear what Corvane remembers?");
}

QString SettingsViewModel::clearConfirmationMessage()
{
    return QStringLiteral(
        "Corvane keeps working, but the next Duplicates, Similar Photos and Space Map scans may "
        "take longer while this is rebuilt. Your settings and ignore rules stay.");
}

void SettingsViewModel::setEnvironment(SettingsEnvironment* environment)
{
    if (environment == environment_)
        return;
    // The services belong to the environment and can live on after this object moves to another
    // one, so each is disconnected by itself. Disconnecting the environment alone would leave the
    // others still calling in.
    if (environment_) {
        disconnect(environment_, nullptr, this, nullptr);
        disconnect(&environment_->defaults(), nullptr, this, nullptr);
        disconnect(environment_->services().cacheActivity, nullptr, this, nullptr);
        disconnect(environment_->services().optionalTools, nullptr, this, nullptr);
    }
    // The storage model works on the old environment's storage manager, so it goes before the
    // pointer is replaced. It stays null when the new environment has no storage, and the storage
    // getters test for that.
    storage_.reset();
    environment_ = environment;
    if (environment_) {
        const SettingsEnvironment::Services& services = environment_->services();
        if (services.storage) {
            storage_ =
                std::make_unique<LumenfoldStorageSettingsModel>(*services.storage, nullptr, services.runStorageWork);
            // Size, progress and message all feed the same part of the view, so they share one
            // signal.
            for (const auto changed :
                 {&LumenfoldStorageSettingsModel::snapshotChanged, &LumenfoldStorageSettingsModel::isWorkingChanged,
                  &LumenfoldStorageSettingsModel::messageChanged})
                connect(storage_.get(), changed, this, &SettingsViewModel::rememberedChanged);
        }
        connect(environment_, &SettingsEnvironment::applicationActivated, this,
                &SettingsViewModel::probeFullDiskAccess);
        connect(&environment_->defaults(), &UserDefaults::valueChanged, this, &SettingsViewModel::storedValueChanged);
        connect(services.cacheActivity, &PerformanceCacheActivityCenter::activeTokensChanged, this,
                &SettingsViewModel::rememberedChanged);
        for (const auto changed :
             {&OptionalTools::foundChanged, &OptionalTools::developerChoiceChanged, &OptionalTools::aiChoiceChanged})
            connect(services.optionalTools, changed, this, &SettingsViewModel::sidebarChanged);
        // Takes the present state as the starting point, so storedValueChanged() can tell a real
        // switch from off to on. With sounds already on, the next report of the key plays nothing.
        playSoundsShown_ = playSounds();
        hasFullDiskAccess_ = services.fullDiskAccess->hasFullDiskAccess();
    }
    // Sent even when the new environment is null, since every value then falls back to its default
    // and the view must read it again.
    Q_EMIT environmentChanged();
    Q_EMIT fullDiskAccessChanged();
    Q_EMIT storedSettingsChanged();
    Q_EMIT sidebarChanged();
    Q_EMIT rememberedChanged();
}

QString SettingsViewModel::versionTitle() const
{
    const QString version = environment_ ? environment_->services().version : QString();
    return QStringLiteral("Corvane ") + (version.isEmpty() ? QStringLiteral("Development") : version);
}

QString SettingsViewModel::fullDiskAccessDetail() const
{
    // Comes before the granted state, because it answers a click that could open nothing. The pill
    // still shows On or Off.
    if (saysSettingsCannotOpen_)
        return QStringLiteral(
            "This system has no Full Disk Access setting to open. Corvane reads what your "
            "account can read.");
    return hasFullDiskAccess_
        ? QStringLiteral("Corvane can see caches, logs and app leftovers everywhere.")
        : QStringLiteral("Off. Corvane still works, but finds less. Turn it on in Privacy & Security.");
}

QString SettingsViewModel::fullDiskAccessPill() const
{
    return hasFullDiskAccess_ ? QStringLiteral("On") : QStringLiteral("Off");
}

UserDefaults* SettingsViewModel::defaults() const
{
    return environment_ ? environment_->services().defaults : nullptr;
}

OptionalTools* SettingsViewModel::optionalTools() const
{
    return environment_ ? environment_->services().optionalTools : nullptr;
}

bool SettingsViewModel::storedBool(const QString& key) const
{
    // Every switch of this view is on by default.
    return defaults() ? defaults()->boolValue(key).value_or(true) : true;
}

void SettingsViewModel::storeBool(const QString& key, bool on)
{
    // Compares with the value as read, default included. Turning on a switch that was never stored
    // writes nothing, as it already reads true; turning it off writes false.
    if (defaults() && storedBool(key) != on)
        defaults()->setValue(key, on);
}

bool SettingsViewModel::showMenuBarUtility() const
{
    return storedBool(settingsShowMenuBarKey());
}
void SettingsViewModel::setShowMenuBarUtility(bool on)
{
    storeBool(settingsShowMenuBarKey(), on);
}
bool SettingsViewModel::playSounds() const
{
    return storedBool(settingsPlaySoundsKey());
}
void SettingsViewModel::setPlaySounds(bool on)
{
    storeBool(settingsPlaySoundsKey(), on);
}
bool SettingsViewModel::nudgesEnabled() const
{
    return storedBool(settingsNudgesKey());
}
void SettingsViewModel::setNudgesEnabled(bool on)
{
    storeBool(settingsNudgesKey(), on);
}
bool SettingsViewModel::showsFuzzle() const
{
    // The fuzzle settings have their own readers, which turn stored data into a valid value. The
    // setters below compare against that reading, so choosing what is already shown writes
    // nothing.
    return defaults() ? storedShowsFuzzle(*defaults()) : true;
}
void SettingsViewModel::setShowsFuzzle(bool on)
{
    if (defaults() && showsFuzzle() != on)
        defaults()->setValue(showsFuzzleKey(), on);
}
FuzzleStyle SettingsViewModel::fuzzleStyle() const
{
    return defaults() ? storedFuzzleStyle(*defaults()) : FuzzleStyle::Coral;
}
void SettingsViewModel::setFuzzleStyle(FuzzleStyle style)
{
    if (defaults() && fuzzleStyle() != style)
        defaults()->setValue(fuzzleStyleKey(), toString(style));
}
FuzzleSize SettingsViewModel::fuzzleSize() const
{
    return defaults() ? storedFuzzleSize(*defaults()) : FuzzleSize::Small;
}
void SettingsViewModel::setFuzzleSize(FuzzleSize size)
{
    // The size is stored as its number of points, not as a name, so a change to fuzzlePoints()
    // also changes what saved values mean.
    if (defaults() && fuzzleSize() != size)
        defaults()->setValue(fuzzleSizeKey(), qint64(fuzzlePoints(size)));
}

QString SettingsViewModel::nudgeDetail() const
{
    // Only the text depends on the menu bar switch; the stored nudges setting is left as it is.
    return showMenuBarUtility() ? QStringLiteral("At most two a day. Low space, memory pressure, a full Trash.")
                                : QStringLiteral(
                                    "Nudges appear under the menu bar icon, so they need Corvane in "
                                    "the menu bar.");
}

void SettingsViewModel::storedValueChanged(const QString& key)
{
    // The store reports every key, also those of other views. Only these six feed
    // storedSettingsChanged(), so a new stored switch in this class must be added here or the view
    // will not follow it.
    static const QStringList watched{settingsShowMenuBarKey(), settingsPlaySoundsKey(), settingsNudgesKey(),
                                     showsFuzzleKey(),         fuzzleStyleKey(),        fuzzleSizeKey()};
    if (!watched.contains(key))
        return;
    if (key == settingsPlaySoundsKey()) {
        const bool on = playSounds();
        // A note to hear what was just turned on; turning sounds off stays silent.
        if (on && !playSoundsShown_ && environment_->services().soundPlayer)
            environment_->services().soundPlayer->play(LFSound::scanFinish);
        // Remembered after the comparison. Off to on plays once, a repeated on is silent, and off
        // followed by on plays again.
        playSoundsShown_ = on;
    }
    Q_EMIT storedSettingsChanged();
}

QString SettingsViewModel::developerChoice() const
{
    return OptionalTools::toString(optionalTools() ? optionalTools()->developerChoice()
                                                   : OptionalTools::Choice::automatic);
}

void SettingsViewModel::setDeveloperChoice(const QString& choice)
{
    // An unknown text is dropped without a change. No signal is sent here; sidebarChanged()
    // follows from the tools' own signals.
    if (const std::optional<OptionalTools::Choice> named = settingsChoiceNamed(choice); named && optionalTools())
        optionalTools()->setDeveloperChoice(*named);
}

QString SettingsViewModel::aiChoice() const
{
    return OptionalTools::toString(optionalTools() ? optionalTools()->aiChoice() : OptionalTools::Choice::automatic);
}

void SettingsViewModel::setAIChoice(const QString& choice)
{
    if (const std::optional<OptionalTools::Choice> named = settingsChoiceNamed(choice); named && optionalTools())
        optionalTools()->setAIChoice(*named);
}

QString SettingsViewModel::optionalToolDetail(AppRoute route, OptionalTools::Choice choice) const
{
    // Only the developer tool also appears in Smart Scan. With show, it reads "Always shown in the
    // sidebar and Smart Scan.", while the AI tool reads "Always shown in the sidebar."
    const QString place = route == AppRoute::developerCleanup ? QStringLiteral(" and Smart Scan") : QString();
    switch (choice) {
    case OptionalTools::Choice::show:
        return QStringLiteral("Always shown in the sidebar") + place + QLatin1Char('.');
    case OptionalTools::Choice::hide:
        return QStringLiteral("Hidden from the sidebar") + place + QLatin1Char('.');
    case OptionalTools::Choice::automatic:
        // Leaves the switch for the summary below, which depends on what the tools found and is
        // empty without them.
        break;
    }
    return optionalTools() ? optionalTools()->automaticSummary(route) : QString();
}

QString SettingsViewModel::developerDetail() const
{
    return optionalToolDetail(AppRoute::developerCleanup, OptionalTools::choiceFromString(developerChoice()));
}

QString SettingsViewModel::aiDetail() const
{
    return optionalToolDetail(AppRoute::aiClutter, OptionalTools::choiceFromString(aiChoice()));
}

qint64 SettingsViewModel::performanceCacheBytes() const
{
    // The sum of the two caches that the clear button speaks for. Without storage it is 0, which
    // also keeps clearEnabled() false.
    return storage_ ? storage_->fingerprintBytes() + storage_->vevirOduzBytes() : 0;
}

QString SettingsViewModel::rememberedSize() const
{
    return formatByteCount(performanceCacheBytes());
}

QString SettingsViewModel::rememberedDetail() const
{
    const QStringList titles =
        environment_ ? environment_->services().cacheActivity->activeFeatureTitles() : QStringList();
    // A running scan replaces the usual description, because clearing is disabled meanwhile and
    // the row should say why. Several titles are joined with commas.
    if (!titles.isEmpty())
        return QStringLiteral("You can clear this once ") + titles.join(QStringLiteral(", "))
            + QStringLiteral(" has finished scanning.");
    return QStringLiteral("Speeds up Duplicates, Similar Photos and Space Map. Rebuilds itself.");
}

bool SettingsViewModel::isWorking() const
{
    return storage_ && storage_->isWorking();
}

bool SettingsViewModel::clearEnabled() const
{
    // Requires storage that is idle, something to clear and no scan using the cache. storage_ is
    // tested first, as it is made only from an environment, whose services the last test reads.
    return storage_ && !storage_->isWorking() && performanceCacheBytes() > 0
        && !environment_->services().cacheActivity->hasActiveTokens();
}

QString SettingsViewModel::message() const
{
    return storage_ ? storage_->messageText() : QString();
}

QString SettingsViewModel::clearConfirmationTitle() const
{
    return QStringLiteral("Clear ") + rememberedSize();
}

void SettingsViewModel::appeared()
{
    if (!storage_)
        return;
    // The mode is read from the settings at each appearance, so a change made since the last one
    // is applied. defaults() is not null here, since storage_ comes from an environment.
    storage_->tidyAndApplyPerformanceCacheMode(currentPerformanceCacheMode(*defaults()));
}

void SettingsViewModel::probeFullDiskAccess()
{
    if (!environment_)
        return;
    // Runs whenever the application becomes active, for example on return from the system's
    // settings. The result is kept in hasFullDiskAccess_, so the text getters never probe by
    // themselves.
    const bool granted = environment_->services().fullDiskAccess->hasFullDiskAccess();
    if (granted == hasFullDiskAccess_)
        return;
    hasFullDiskAccess_ = granted;
    Q_EMIT fullDiskAccessChanged();
}

void SettingsViewModel::openFullDiskAccessSettings()
{
    if (!environment_)
        return;
    FullDiskAccessSettingsOpening& opener = *environment_->services().fullDiskAccessSettings;
    if (opener.canOpenSettings()) {
        opener.openFullDiskAccessSettings();
        return;
    }
    // Nothing would open: the row says why instead.
    if (!saysSettingsCannotOpen_) {
        saysSettingsCannotOpen_ = true;
        // The detail text depends on this flag as well as on the access state, so the same signal
        // makes the view read it again. Further clicks find the flag set and emit nothing.
        Q_EMIT fullDiskAccessChanged();
    }
}

void SettingsViewModel::relaunch()
{
    if (environment_ && environment_->services().relaunch)
        environment_->services().relaunch();
}

void SettingsViewModel::requestClear()
{
    // Checked at the moment of the click, because a scan may have started since the button was
    // drawn.
    if (clearEnabled())
        setConfirmsClear(true);
}

void SettingsViewModel::confirmClear()
{
    // The question closes first, so its signal goes out before any that the clearing causes.
    setConfirmsClear(false);
    if (storage_)
        storage_->clearPerformanceCache();
}

void SettingsViewModel::cancelClear()
{
    setConfirmsClear(false);
}

void SettingsViewModel::setConfirmsClear(bool on)
{
    // Confirming or cancelling a question that is already closed emits nothing.
    if (on == confirmsClear_)
        return;
    confirmsClear_ = on;
    Q_EMIT confirmsClearChanged();
}

} // namespace corvane
