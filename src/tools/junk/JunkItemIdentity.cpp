/*
 * Writes device and inode numbers as text, reads the prefixed form back into numbers, and looks up
 * the same pair for a path on disk. The writers that use nativePrefix and parseNativeNumber depend
 * on each other, so a change of the format has to be made on both sides. Missing, unreadable or
 * malformed input ends in an empty optional or in false.
 */
#include "tools/junk/JunkItemIdentity.h"

#include "disk/FileTimestamp.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/junk/JunkPaths.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace corvane {

namespace {

const QString nativePrefix = QStringLiteral("native:");

// Seconds between 1970-01-01 and 2001-01-01, the reference date of stored times.
constexpr qint64 referenceDateOffset = 978'307'200;

std::optional<qint64> parseNativeNumber(const std::optional<QString>& text)
{
    if (!text || !text->startsWith(nativePrefix))
        return std::nullopt;
    const QStringView digits = QStringView(*text).mid(nativePrefix.size());
    const QStringView unsignedDigits = digits.startsWith(u'+') || digits.startsWith(u'-') ? digits.mid(1) : digits;
    if (unsignedDigits.isEmpty())
        return std::nullopt;
    // toLongLong skips white space around a number, so the characters are checked one by one
    // first. "native:-5" gives -5, while "native: 5", "native:+-5" and a bare "native:" give
    // nothing.
    for (const QChar character : unsignedDigits) {
        if (character < u'0' || character > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // toLongLong takes a leading "+" or "-" and refuses what does not fit.
    const qint64 value = digits.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Appends the decimal digits of a number without a temporary string.
template <typename Number>
void appendDecimal(QString& text, Number value)
{
    // The longest 64-bit number takes 20 characters, so to_chars cannot run out of room and its
    // error code is not looked at. It writes no terminating zero, hence the length taken from
    // written.ptr.
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    text.append(QLatin1StringView(digits, written.ptr - digits));
}

} // namespace

QString nativeVolumeIdentifier(quint64 device)
{
    QString text;
    text.reserve(nativePrefix.size() + 20);
    text.append(nativePrefix);
    appendDecimal(text, device);
    return text;
}

QString nativeFileIdentifier(quint64 inode)
{
    QString text;
    text.reserve(nativePrefix.size() + 20);
    text.append(nativePrefix);
    appendDecimal(text, inode);
    return text;
}

ResourceIdentifierTexts resourceIdentifierTexts(quint64 device, quint64 inode)
{
    // These texts lack the "native:" prefix, so nativeIdentity returns nothing for them: device 16
    // and inode 42 give "volume 16" and "file 42".
    return {QStringLiteral("volume ") + QString::number(device), QStringLiteral("file ") + QString::number(inode)};
}

std::optional<FileIdentity> fileSystemIdentity(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    ItemAttributes attributes;
    if (readItemAttributes(pathBytes(path).constData(), &attributes) != 0)
        return std::nullopt;
    return attributes.identity;
}

std::optional<std::pair<qint64, qint64>> nativeIdentity(const std::optional<QString>& volumeIdentifier,
                                                        const std::optional<QString>& fileIdentifier)
{
    const std::optional<qint64> device = parseNativeNumber(volumeIdentifier);
    const std::optional<qint64> inode = parseNativeNumber(fileIdentifier);
    if (!device || !inode)
        return std::nullopt;
    return std::pair{*device, *inode};
}

bool hasNoSymbolicLinkBelowRoot(const QString& itemPath, const QString& rootPath)
{
    const std::optional<QStringList> components = junk::relativeComponents(itemPath, rootPath);
    if (!components || components->isEmpty())
        return false;
    QString path = junk::standardizedPath(rootPath);
    // Looking up a path follows links in its middle, so a check of the item alone would miss a
    // linked folder above it. Each step is therefore read in turn: for root /a and item /a/b/c,
    // first /a/b, then /a/b/c.
    for (const QString& component : *components) {
        path = junk::appendingComponent(path, component);
        ItemAttributes attributes;
        if (readItemAttributes(pathBytes(path).constData(), &attributes) != 0
            || attributes.kind == ItemKind::symbolicLink)
            return false;
    }
    return true;
}

QString junkItemIdentifier(const QString& identityKey, qint64 logicalSize, const FileTimestamp& modificationDate)
{
    // The whole seconds are subtracted as integers, before any rounding to double. 978307201
    // seconds and 500000000 nanoseconds give 1.5, whose bits read 4609434218613702656; times
    // before 2001 come out negative.
    const double sinceReferenceDate = static_cast<double>(modificationDate.seconds - referenceDateOffset)
        + static_cast<double>(modificationDate.nanoseconds) / 1e9;
    const auto bits = std::bit_cast<std::uint64_t>(sinceReferenceDate);
    QString identifier;
    // 42 is two separators plus at most 20 characters for each of the two numbers.
    identifier.reserve(identityKey.size() + 42);
    identifier.append(identityKey);
    identifier.append(QLatin1Char('|'));
    appendDecimal(identifier, logicalSize);
    identifier.append(QLatin1Char('|'));
    appendDecimal(identifier, bits);
    return identifier;
}

} // namespace corvane
