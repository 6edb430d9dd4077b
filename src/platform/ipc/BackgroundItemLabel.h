#pragma once

#include <QString>

namespace corvane {

// The maintenance helper's launchd label, in lower case: the bundle identifier and
// ".maintenance-helper".
QString maintenanceHelperLaunchLabel();

// The helper's systemd unit name without its ".service" or ".socket" suffix.
QString maintenanceHelperUnitName();

// Whether a background item's label may be listed and asked for removal: 1 to 255 UTF-8
// bytes of letters, marks, digits, ".", "_" and "-" only, nothing of Apple's ("com.apple."),
// nothing under the product's own reverse-DNS prefix and never the helper's own unit. The
// helper's request check and scan apply this rule, and the app offers for removal only records
// whose label passes it as stored.
bool isAllowedLabel(const QString& label);

// Whether a label is Apple's, under the product's own prefix or the helper's own unit, ignoring
// case: items that are never listed, whatever else their label holds.
bool isReservedLabel(const QString& label);

} // namespace corvane
