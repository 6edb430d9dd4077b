/*
 * Decides from the first bytes of a file whether it is a fat binary with arm64 code beside other
 * code, and adds up the bytes of both. The magic number fixes the byte order and the entry layout,
 * and every later field is read through the bounds-checked readers with that order. Each slice is
 * then sorted into a kept or a removable list, and only a header that fills both lists gives a
 * result. The inspector holds no state, so one object can serve any number of files.
 */
#include "tools/junk/UniversalBinaryInspector.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

namespace corvane {

namespace {

constexpr quint32 cpuTypeI386 = 7;
constexpr quint32 cpuTypeArm = 12;
// The 64-bit types are the 32-bit numbers with 0x01000000 added: 7 becomes 0x01000007 and 12
// becomes 0x0100000C.
constexpr quint32 cpuTypeX86_64 = 0x01000007;
constexpr quint32 cpuTypeArm64 = 0x0100000C;

constexpr qint64 minimumEntryCount = 2;
constexpr qint64 maximumEntryCount = 32;

// How to step through the entries after the eight-byte start of the header: their length, byte
// order, and whether offset and size take eight bytes or four.
struct HeaderLayout {
    qint64 entrySize = 0;
    bool littleEndian = false;
    bool is64Bit = false;
};

std::optional<HeaderLayout> layoutOfMagic(quint32 magic)
{
    // The caller reads the magic as big-endian, so a byte-swapped value, such as 0xBEBAFECA for
    // 0xCAFEBABE, means that the remaining fields are little-endian.
    switch (magic) {
    case 0xCAFEBABE:
        return HeaderLayout{20, false, false};
    case 0xCAFEBABF:
        return HeaderLayout{32, false, true};
    case 0xBEBAFECA:
        return HeaderLayout{20, true, false};
    case 0xBFBAFECA:
        return HeaderLayout{32, true, true};
    default:
        return std::nullopt;
    }
}

struct Slice {
    quint32 cpuType = 0;
    quint64 offset = 0;
    quint64 size = 0;
};

// The sum must not be negative on entry, or the cast below would turn it into a huge number. It is
// left unchanged when the amount does not fit.
bool addWithoutOverflow(qint64& sum, quint64 amount)
{
    constexpr auto largest = static_cast<quint64>(std::numeric_limits<qint64>::max());
    if (amount > largest - static_cast<quint64>(sum))
        return false;
    sum += static_cast<qint64>(amount);
    return true;
}

} // namespace

std::optional<quint32> UniversalBinaryInspector::readHeaderUInt32(const QByteArray& header, qint64 offset,
                                                                  bool littleEndian)
{
    // The sizes are signed, so a header of 3 bytes gives a limit of -1 and even offset 0 is
    // refused.
    if (offset < 0 || offset > header.size() - 4)
        return std::nullopt;
    const char* bytes = header.constData() + offset;
    return littleEndian ? qFromLittleEndian<quint32>(bytes) : qFromBigEndian<quint32>(bytes);
}

std::optional<quint64> UniversalBinaryInspector::readHeaderUInt64(const QByteArray& header, qint64 offset,
                                                                  bool littleEndian)
{
    if (offset < 0 || offset > header.size() - 8)
        return std::nullopt;
    const char* bytes = header.constData() + offset;
    return littleEndian ? qFromLittleEndian<quint64>(bytes) : qFromBigEndian<quint64>(bytes);
}

QString UniversalBinaryInspector::architectureName(quint32 cpuType)
{
    switch (cpuType) {
    case cpuTypeI386:
        return QStringLiteral("i386");
    case cpuTypeArm:
        return QStringLiteral("arm");
    case cpuTypeX86_64:
        return QStringLiteral("x86_64");
    case cpuTypeArm64:
        return QStringLiteral("arm64");
    default:
        // Only the digits are put in upper case, so the prefix keeps its small x: type 18 gives
        // "CPU 0x00000012".
        return QStringLiteral("CPU 0x") + QStringLiteral("%1").arg(cpuType, 8, 16, QLatin1Char('0')).toUpper();
    }
}

std::optional<UniversalBinaryInspection> UniversalBinaryInspector::inspect(const QByteArray& header,
                                                                           qint64 fileSize) const
{
    if (fileSize <= 0)
        return std::nullopt;
    const std::optional<quint32> magic = readHeaderUInt32(header, 0, false);
    if (!magic)
        return std::nullopt;
    const std::optional<HeaderLayout> layout = layoutOfMagic(*magic);
    if (!layout)
        return std::nullopt;
    const std::optional<quint32> count = readHeaderUInt32(header, 4, layout->littleEndian);
    // A Java class file starts with 0xCAFEBABE too, but holds its version here, 45 or higher, and
    // so drops out above 32.
    if (!count || *count < minimumEntryCount || *count > maximumEntryCount)
        return std::nullopt;
    const qint64 entryCount = *count;
    // Two entries of 20 bytes need 48 bytes; the largest table accepted, 32 entries of 32 bytes,
    // needs 1,032.
    if (header.size() < 8 + entryCount * layout->entrySize)
        return std::nullopt;

    const auto size = static_cast<quint64>(fileSize);
    QList<Slice> kept;
    QList<Slice> removable;
    for (qint64 index = 0; index < entryCount; ++index) {
        const qint64 entry = 8 + index * layout->entrySize;
        const std::optional<quint32> cpuType = readHeaderUInt32(header, entry, layout->littleEndian);
        std::optional<quint64> offset;
        std::optional<quint64> sliceSize;
        // The offset starts at byte 8 of an entry in both layouts; the size follows at byte 16
        // after a wide offset and at byte 12 after a narrow one.
        if (layout->is64Bit) {
            offset = readHeaderUInt64(header, entry + 8, layout->littleEndian);
            sliceSize = readHeaderUInt64(header, entry + 16, layout->littleEndian);
        } else {
            offset = readHeaderUInt32(header, entry + 8, layout->littleEndian);
            sliceSize = readHeaderUInt32(header, entry + 12, layout->littleEndian);
        }
        // The offset is tested first so that the subtraction cannot wrap, and offset plus size is
        // never formed because that sum could. In a file of 100 bytes, a slice at 90 may hold 10
        // bytes but not 11. One bad slice rejects the whole file.
        if (!cpuType || !offset || !sliceSize || *sliceSize == 0 || *offset > size || *sliceSize > size - *offset)
            return std::nullopt;
        (*cpuType == cpuTypeArm64 ? kept : removable).append(Slice{*cpuType, *offset, *sliceSize});
    }
    if (kept.isEmpty() || removable.isEmpty())
        return std::nullopt;

    UniversalBinaryInspection inspection;
    inspection.keptArchitecture = architectureName(cpuTypeArm64);
    inspection.fileSize = fileSize;
    for (const Slice& slice : kept) {
        if (!addWithoutOverflow(inspection.keptBytes, slice.size))
            return std::nullopt;
    }
    for (const Slice& slice : removable) {
        if (!addWithoutOverflow(inspection.removableBytes, slice.size))
            return std::nullopt;
        const QString name = architectureName(slice.cpuType);
        // The subtype is not read, so two slices of one CPU type share a name; their bytes are
        // both counted.
        if (!inspection.removableArchitectures.contains(name))
            inspection.removableArchitectures.append(name);
    }
    std::sort(inspection.removableArchitectures.begin(), inspection.removableArchitectures.end());
    return inspection;
}

} // namespace corvane
