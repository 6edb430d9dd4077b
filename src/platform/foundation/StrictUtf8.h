#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// The text of bytes that are wholly valid UTF-8; none for any invalid or cut-off sequence.
std::optional<QString> strictUtf8Text(const QByteArray& bytes);

} // namespace corvane
