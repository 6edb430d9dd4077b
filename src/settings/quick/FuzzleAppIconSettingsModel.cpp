/*
 * Reads and writes the fuzzle icon's settings straight through the store, keeping no copy of them.
 * Setters emit nothing themselves; storedSettingChanged() turns a reported key into the signal of
 * its property. Without a store, reads give fixed defaults and writes are dropped.
 */
#include "FuzzleAppIconSettingsModel.h"

#include "platform/foundation/UserDefaults.h"
#include "ui/FuzzleAppIcon.h"

namespace corvane {

FuzzleAppIconSettingsModel::FuzzleAppIconSettingsModel(QObject* parent)
    : StoredSettingsModel(parent)
{
}

bool FuzzleAppIconSettingsModel::matchFuzzle() const
{
    // A switch that was never stored reads as off.
    return store() && store()->boolValue(FuzzleAppIcon::matchFuzzleKey()).value_or(false);
}

void FuzzleAppIconSettingsModel::setMatchFuzzle(bool on)
{
    if (store())
        store()->setValue(FuzzleAppIcon::matchFuzzleKey(), on);
}

QString FuzzleAppIconSettingsModel::look() const
{
    const FuzzleAppIcon::Look look = store() ? FuzzleAppIcon::storedLook(*store()) : FuzzleAppIcon::Look::tinted;
    return FuzzleAppIcon::rawValue(look);
}

FuzzleStyle FuzzleAppIconSettingsModel::fuzzle() const
{
    return store() ? storedFuzzleStyle(*store()) : FuzzleStyle::Coral;
}

QStringList FuzzleAppIconSettingsModel::looks() const
{
    QStringList texts;
    for (const FuzzleAppIcon::Look look : FuzzleAppIcon::allLooks())
        texts.append(FuzzleAppIcon::rawValue(look));
    return texts;
}

QString FuzzleAppIconSettingsModel::title(const QString& look) const
{
    const std::optional<FuzzleAppIcon::Look> value = FuzzleAppIcon::lookFromRawValue(look);
    return value ? FuzzleAppIcon::title(*value) : QString();
}

void FuzzleAppIconSettingsModel::selectLook(const QString& look)
{
    // The text is stored as given, but only after it has parsed as a look, so looks() and the
    // stored value share one spelling.
    if (store() && FuzzleAppIcon::lookFromRawValue(look))
        store()->setValue(FuzzleAppIcon::lookKey(), look);
}

void FuzzleAppIconSettingsModel::storedSettingChanged(const QString& key)
{
    // An empty key stands for all settings at once, for example after another store is set, so all
    // three signals go out.
    const bool everything = key.isEmpty();
    if (everything || key == FuzzleAppIcon::matchFuzzleKey())
        Q_EMIT matchFuzzleChanged();
    if (everything || key == FuzzleAppIcon::lookKey())
        Q_EMIT lookChanged();
    if (everything || key == FuzzleAppIcon::fuzzleStyleKey())
        Q_EMIT fuzzleChanged();
}

} // namespace corvane
