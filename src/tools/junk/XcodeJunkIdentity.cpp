/*
 * Turns device and inode numbers into prefixed texts and back, and builds finding ids from a key,
 * a size and a date. The writers and the strict reader share one prefix, so a change to it must
 * also suit texts that are already stored in findings.
 */
#include "tools/junk/XcodeJunkIdentity.h"

#include "disk/FileTimestamp.h"

#include <charconv>
#include <limits>

namespace corvane::junk {

namespace {

constexpr QLatin1String xcodeNativePrefix("native:");

// Seconds between 1970-01-01 and 2001-01-01, the reference date of stored times.
constexpr qint64 xcodeReferenceDateOffset = 978'307'200;

// Needs the prefix and at least one digit; signs, spaces and other characters give none instead of
// a partial number.
std::optional<quint64> nativeNumber(const std::optional<QString>& text)
{
    if (!text || !text->startsWith(xcodeNativePrefix) || text->size() == xcodeNativePrefix.size())
        return std::nullopt;
    quint64 value = 0;
    // The limit is tested before multiplying, so the value cannot wrap. After 1844674407370955161
    // a digit 5 still fits and gives the largest 64-bit number, while a 6 is refused.
    for (const QChar character : QStringView(*text).mid(xcodeNativePrefix.size())) {
        const char16_t digit = character.unicode();
        if (digit < u'0' || digit > u'9' || value > (std::numeric_limits<quint64>::max() - (digit - u'0')) / 10)
            return std::nullopt;
        value = value * 10 + (digit - u'0');
    }
    return value;
}

} // namespace

QString xcodeVolumeIdentifier(quint64 device)
{
    return xcodeNativePrefix + QString::number(device);
}

QString xcodeFileIdentifier(quint64 inode)
{
    return xcodeNativePrefix + QString::number(inode);
}

std::optional<FileIdentity> xcodeNativeIdentity(const std::optional<QString>& volumeIdentifier,
                                                const std::optional<QString>& fileIdentifier)
{
    const std::optional<quint64> device = nativeNumber(volumeIdentifier);
    const std::optional<quint64> inode = nativeNumber(fileIdentifier);
    if (!device || !inode)
        return std::nullopt;
    return FileIdentity{*device, *inode};
}

QString shortestSecondsSinceReferenceDate(const FileTimestamp& date)
{
    // Whole seconds are subtracted as integers first. 978,307,196 s and 750,000,000 ns give -4 +
    // 0.75 = -3.25, a time before the reference date.
    const double seconds =
        static_cast<double>(date.seconds - xcodeReferenceDateOffset) + static_cast<double>(date.nanoseconds) / 1e9;
    // Fixed notation, shortest digits that read back exactly: 12.5, 700000000, -3.25.
    char text[400];
    const std::to_chars_result result =
        std::to_chars(std::begin(text), std::end(text), seconds, std::chars_format::fixed);
    // to_chars writes no terminating null, so the length comes from the returned end pointer.
    return QString::fromLatin1(text, result.ptr - text);
}

QString xcodeItemIdentifier(const QString& key, qint64 size, const FileTimestamp& modificationDate)
{
    return QStringLiteral("xcode:") + key + QLatin1Char(':') + QString::number(size) + QLatin1Char(':')
        + shortestSecondsSinceReferenceDate(modificationDate);
}

} // namespace corvane::junk
