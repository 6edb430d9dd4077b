#pragma once

namespace corvane {

struct InfoPlist;

// How an application presents itself: LSUIElement makes an accessory (no Dock icon, may show
// windows), LSBackgroundOnly a process that is never shown.
enum class ApplicationActivationPolicy { regular, accessory, prohibited };

// The policy an Info.plist declares; flags may be booleans, numbers or "YES"/"true"/"1".
ApplicationActivationPolicy activationPolicyOf(const InfoPlist& info);

} // namespace corvane
