#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// What one universal (fat) binary carries besides its 64-bit Arm code.
struct UniversalBinaryInspection {
    QString keptArchitecture; // always "arm64"
    QStringList removableArchitectures; // each name once, ascending
    qint64 keptBytes = 0; // of the arm64 slices
    qint64 removableBytes = 0; // of every other slice
    qint64 fileSize = 0; // as the caller gave it

    bool operator==(const UniversalBinaryInspection&) const = default;
};

// Reads the fat header at the start of a Mach-O file and tells whether the file holds 64-bit
// Arm code beside code for other processors. Everything is checked against the bytes given and
// the file's size; nothing is read beyond them.
class UniversalBinaryInspector {
public:
    // `header`: the first bytes of the file (up to 4,096). None unless the header is a valid fat
    // header of 2 to 32 entries, every slice lies inside the file, and there are both arm64
    // and other slices.
    std::optional<UniversalBinaryInspection> inspect(const QByteArray& header, qint64 fileSize) const;

    // "i386", "arm", "x86_64", "arm64", else "CPU 0x" and eight upper-case hexadecimal digits.
    static QString architectureName(quint32 cpuType);

    // 4 or 8 bytes at the offset in the given byte order; none when the header is too short.
    static std::optional<quint32> readHeaderUInt32(const QByteArray& header, qint64 offset, bool littleEndian);
    static std::optional<quint64> readHeaderUInt64(const QByteArray& header, qint64 offset, bool littleEndian);
};

} // namespace corvane
