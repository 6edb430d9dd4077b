/*
 * Tracks the value last announced in lastValue_, so valueChanged goes out only when the effective
 * value differs from it. Two paths make that comparison: the store's notification for this key,
 * and redefine() after the store, key or default is replaced. setValue() emits nothing itself; the
 * change comes back through the store's signal.
 */
#include "StoredBool.h"

#include "platform/foundation/UserDefaults.h"

namespace corvane {

StoredBool::StoredBool(QObject* parent)
    : QObject(parent)
{
}

QObject* StoredBool::defaults() const
{
    return defaults_.data();
}

void StoredBool::setDefaults(QObject* defaults)
{
    // The cast gives null for an object of another type, so after the warning such an object
    // detaches the current store just as null does.
    auto* store = qobject_cast<UserDefaults*>(defaults);
    if (defaults && !store)
        qWarning("StoredBool: defaults must be a UserDefaults");
    if (store == defaults_)
        return;
    if (defaults_)
        disconnect(defaults_, nullptr, this, nullptr);
    defaults_ = store;
    if (defaults_)
        connect(defaults_, &UserDefaults::valueChanged, this, &StoredBool::storedValueChanged);
    redefine();
}

void StoredBool::setKey(const QString& key)
{
    if (key_ == key)
        return;
    key_ = key;
    redefine();
}

void StoredBool::setDefaultValue(bool value)
{
    if (defaultValue_ == value)
        return;
    defaultValue_ = value;
    redefine();
}

bool StoredBool::value() const
{
    if (!defaults_ || key_.isEmpty())
        return defaultValue_;
    return defaults_->boolValue(key_).value_or(defaultValue_);
}

void StoredBool::setValue(bool value)
{
    if (!defaults_ || key_.isEmpty())
        return;
    // Stored even when it equals the default, so the choice stays made if the default changes.
    defaults_->setValue(key_, value);
}

void StoredBool::storedValueChanged(const QString& key)
{
    if (key != key_)
        return;
    const bool current = value();
    if (current == lastValue_)
        return;
    lastValue_ = current;
    Q_EMIT valueChanged();
}

// With nothing stored, changing the default from false to true emits both signals; with false
// stored, only definitionChanged.
void StoredBool::redefine()
{
    Q_EMIT definitionChanged();
    const bool current = value();
    if (current == lastValue_)
        return;
    lastValue_ = current;
    Q_EMIT valueChanged();
}

} // namespace corvane
