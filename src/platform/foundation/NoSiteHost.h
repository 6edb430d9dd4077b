#pragma once

#include <QString>

namespace corvane {

// A host under the reserved ".invalid" domain stands for "this build names no site": it is never
// looked up, since resolvers would still send the name to the network.
bool isNoSiteHost(const QString& host);

} // namespace corvane
