/*
 * Caches the style and reads it again when its key is stored or the store is replaced, falling
 * back to coral without a store.
 */
#include "StoredFuzzleStyle.h"

#include "platform/foundation/UserDefaults.h"

namespace corvane {

StoredFuzzleStyle::StoredFuzzleStyle(QObject* parent)
    : StoredSettingsModel(parent)
{
}

void StoredFuzzleStyle::storedSettingChanged(const QString& key)
{
    if (!key.isEmpty() && key != fuzzleStyleKey())
        return;
    const FuzzleStyle style = store() ? storedFuzzleStyle(*store()) : FuzzleStyle::Coral;
    if (style == value_)
        return;
    value_ = style;
    Q_EMIT valueChanged();
}

} // namespace corvane
