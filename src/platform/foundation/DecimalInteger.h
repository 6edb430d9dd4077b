#pragma once

#include <QStringView>

#include <optional>

namespace corvane {

// A whole text read as a decimal integer: an optional sign, then ASCII digits only, within
// 64 bits. Anything else (spaces, other digits, an empty text) gives none.
std::optional<qint64> decimalInteger(QStringView text);

} // namespace corvane
