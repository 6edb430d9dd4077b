#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace corvane {

// The difference hash as the database keeps it: 8 bytes, most significant first.
QByteArray differenceHashBytes(quint64 hash);
// None unless exactly 8 bytes.
std::optional<quint64> differenceHashFromBytes(const QByteArray& bytes);

} // namespace corvane
