#include "FuzzleAppIconSettingsModel.h"

#include "platform/foundation/UserDefaults.h"
#include "ui/FuzzleAppIcon.h"

namespace corvane {

FuzzleAppIconSettingsModel::FuzzleAppIconSettingsModel(QObject* parent)
    : QObject(parent)
{
}

QObject* FuzzleAppIconSettingsModel::defaults() const
{
    return defaults_.data();
}

void FuzzleAppIconSettingsModel::setDefaults(QObject* defaults)
{
    auto* store = qobject_cast<UserDefaults*>(defaults);
    if (defaults && !store)
        qWarning("FuzzleAppIconSettingsModel: defaults must be a UserDefaults");
    if (store == defaults_)
        return;
    if (defaults_)
        disconnect(defaults_, nullptr, this, nullptr);
    defaults_ = store;
    if (defaults_)
        connect(defaults_, &UserDefaults::valueChanged, this, &FuzzleAppIconSettingsModel::storedValueChanged);
    Q_EMIT defaultsChanged();
    Q_EMIT matchFuzzleChanged();
    Q_EMIT lookChanged();
    Q_EMIT fuzzleChanged();
}

bool FuzzleAppIconSettingsModel::matchFuzzle() const
{
    return defaults_ && defaults_->boolValue(FuzzleAppIcon::matchFuzzleKey()).value_or(false);
}

void FuzzleAppIconSettingsModel::setMatchFuzzle(bool on)
{
    if (defaults_)
        defaults_->setValue(FuzzleAppIcon::matchFuzzleKey(), on);
}

QString FuzzleAppIconSettingsModel::look() const
{
    const FuzzleAppIcon::Look look = defaults_ ? FuzzleAppIcon::storedLook(*defaults_) : FuzzleAppIcon::Look::tinted;
    return FuzzleAppIcon::rawValue(look);
}

FuzzleStyle FuzzleAppIconSettingsModel::fuzzle() const
{
    return defaults_ ? storedFuzzleStyle(*defaults_) : FuzzleStyle::Coral;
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
    if (defaults_ && FuzzleAppIcon::lookFromRawValue(look))
        defaults_->setValue(FuzzleAppIcon::lookKey(), look);
}

void FuzzleAppIconSettingsModel::storedValueChanged(const QString& key)
{
    if (key == FuzzleAppIcon::matchFuzzleKey())
        Q_EMIT matchFuzzleChanged();
    else if (key == FuzzleAppIcon::lookKey())
        Q_EMIT lookChanged();
    else if (key == FuzzleAppIcon::fuzzleStyleKey())
        Q_EMIT fuzzleChanged();
}

} // namespace corvane
