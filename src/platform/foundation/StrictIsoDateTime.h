#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace corvane {

// An internet date and time as other tools write it: "2024-05-01T10:20:30Z" or with an offset
// such as "+02:00", nothing more. Fractional seconds, a missing zone, lower-case letters,
// other separators and impossible dates are refused. The result is in UTC.
std::optional<QDateTime> parseStrictIsoDateTime(QStringView text);

} // namespace corvane
