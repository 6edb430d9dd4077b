/*
 * Holds the store through a guarded pointer and passes its change signal straight to the
 * subclass's storedSettingChanged().
 */
#include "StoredSettingsModel.h"

#include "platform/foundation/UserDefaults.h"

namespace corvane {

StoredSettingsModel::StoredSettingsModel(QObject* parent)
    : QObject(parent)
{
}

QObject* StoredSettingsModel::defaults() const
{
    return defaults_.data();
}

UserDefaults* StoredSettingsModel::store() const
{
    return defaults_.data();
}

void StoredSettingsModel::setDefaults(QObject* defaults)
{
    auto* store = qobject_cast<UserDefaults*>(defaults);
    if (defaults && !store)
        qWarning("%s: defaults must be a UserDefaults", metaObject()->className());
    if (store == defaults_)
        return;
    // Otherwise the former store would go on reporting its keys here.
    if (defaults_)
        disconnect(defaults_, nullptr, this, nullptr);
    defaults_ = store;
    if (defaults_)
        connect(defaults_, &UserDefaults::valueChanged, this, &StoredSettingsModel::storedSettingChanged);
    Q_EMIT defaultsChanged();
    // Comes after defaults_ is swapped, so a subclass calling store() reads the new one.
    storedSettingChanged(QString());
}

} // namespace corvane
