#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// Reads a /proc or /sys file whole. Such files report no size, so this reads until the end,
// at most `limit` bytes. None when it cannot be opened or read.
std::optional<QByteArray> readKernelFile(const QString& path, qsizetype limit = 1 << 20);

// A sysfs attribute: one short value, surrounding white space removed.
std::optional<QByteArray> readKernelAttribute(const QString& path);

// An attribute holding one decimal integer; none when it holds anything else.
std::optional<qint64> readKernelInteger(const QString& path);

} // namespace corvane
