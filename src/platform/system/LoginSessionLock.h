#pragma once

#include <QString>

namespace corvane {

// Whether logind reports this login session's screen as locked (the session's LockedHint).
// No answer within a short limit, an error, or a value that is not a Boolean counts as not
// locked. Blocks on the bus; the system bus unless another address is given.
bool loginSessionIsLocked(const QString& systemBusAddress = {});

} // namespace corvane
