#pragma once

#include <QVariantMap>

namespace corvane {

struct VevirOduzItem;

// An item as the Space Map views take it in QML: {id, displayName, relativePath, url, kind
// ("directory", "file", "symbolicLink" or "other"), allocatedSize, safetyDetail, handoff (a
// route's stored value, empty for none)}.
QVariantMap spaceMapItemValue(const VevirOduzItem& item);

// The item back from such a value; what is missing or unknown reads as empty, 0 bytes, kind
// other and no hand-off.
VevirOduzItem spaceMapItemFromValue(const QVariantMap& value);

} // namespace corvane
