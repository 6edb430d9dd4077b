/*
 * Cuts the streamed output into records and enters each usable one into the map builder as a
 * measured total. The constructor fixes the root's path and enters the loose bytes first;
 * consume() then takes the chunks in order, and finish() parses what is left and packs the map.
 * Between chunks, `pending_` carries the unfinished record. The builder makes missing parents
 * itself, so a child's record may come before its parent's.
 */
#include "tools/veviroduz/VevirOduzDUStreamParser.h"

#include "platform/foundation/PathText.h"

#include <QDir>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <limits>
#include <optional>

namespace corvane {

namespace {

constexpr quint64 duLargestBytes = std::numeric_limits<quint64>::max();
// From this many KiB on, the bytes no longer fit 64 bits.
constexpr quint64 duSaturatingKiB = quint64{1} << 54;

QString duRootDisplayName(const QString& rootPath, const std::optional<QString>& given)
{
    if (given)
        return *given;
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text; "/" leaves nothing and
    // takes the fixed name.
    const QString last = rootPath.mid(rootPath.lastIndexOf(QLatin1Char('/')) + 1);
    return last.isEmpty() ? QStringLiteral("Macintosh HD") : last;
}

// Digits only; a value past 64 bits stops at the largest one and is still a size.
std::optional<quint64> duKiBField(QByteArrayView field)
{
    if (field.isEmpty())
        return std::nullopt;
    quint64 value = 0;
    bool saturated = false;
    for (char byte : field) {
        if (byte < '0' || byte > '9')
            return std::nullopt;
        // Later digits are still checked after the value has stopped growing, so twenty nines
        // followed by "x" are refused rather than read as the largest size.
        if (saturated)
            continue;
        if (__builtin_mul_overflow(value, quint64{10}, &value)
            || __builtin_add_overflow(value, static_cast<quint64>(byte - '0'), &value)) {
            // The overflow builtins store the wrapped result in `value`, so it has to be replaced
            // here.
            value = duLargestBytes;
            saturated = true;
        }
    }
    return value;
}

} // namespace

// Members are initialized in the order the class declares them, and the prefix, display name and
// builder each use earlier ones. The root "/" is its own prefix; another slash would give "//",
// which no path below it begins with.
VevirOduzDUStreamParser::VevirOduzDUStreamParser(const QUrl& rootURL, const QUuid& scanIdentifier,
                                                 const std::optional<QString>& rootDisplayName,
                                                 const QHash<QString, qint64>& looseBytes, RecordSeparator separator)
    : rootPath_(QDir::cleanPath(rootURL.adjusted(QUrl::NormalizePathSegments).toLocalFile()))
    , rootPathBytes_(pathBytes(rootPath_))
    , rootPrefixBytes_(rootPath_ == QLatin1String("/") ? rootPathBytes_ : rootPathBytes_ + '/')
    , scanIdentifier_(scanIdentifier)
    , rootDisplayName_(duRootDisplayName(rootPath_, rootDisplayName))
    , separator_(static_cast<char>(separator))
    , builder_(rootDisplayName_)
{
    // In a fixed order, so that the same table always gives the same node indices.
    QStringList paths = looseBytes.keys();
    std::sort(paths.begin(), paths.end());
    for (const QString& path : paths) {
        const qint64 index = builder_.nodeIndex(path.split(QLatin1Char('/'), Qt::SkipEmptyParts));
        builder_.addLooseBytes(looseBytes.value(path), index);
    }
}

void VevirOduzDUStreamParser::consume(QByteArrayView chunk)
{
    qsizetype start = 0;
    if (!pending_.isEmpty()) {
        const qsizetype end = chunk.indexOf(separator_);
        if (end < 0) {
            pending_.append(chunk);
            return;
        }
        // Joins the two halves of a split record: "12\t/da" held back and "ta" before the
        // separator parse as "12\t/data".
        pending_.append(chunk.first(end));
        parseRecord(pending_);
        pending_.clear();
        start = end + 1;
    }
    for (qsizetype end = chunk.indexOf(separator_, start); end >= 0; end = chunk.indexOf(separator_, start)) {
        parseRecord(chunk.sliced(start, end - start));
        start = end + 1;
    }
    // Copied, because the view points into the caller's chunk, which need not outlive this call.
    if (start < chunk.size())
        pending_ = chunk.sliced(start).toByteArray();
}

VevirOduzMapHandle VevirOduzDUStreamParser::finish()
{
    if (!pending_.isEmpty())
        parseRecord(pending_);
    pending_.clear();
    return builder_.finish(scanIdentifier_);
}

void VevirOduzDUStreamParser::parseRecord(QByteArrayView record)
{
    // The first tab ends the size; later ones belong to the folder's name.
    const qsizetype tab = record.indexOf('\t');
    if (tab < 0)
        return;
    const std::optional<quint64> kib = duKiBField(record.first(tab));
    if (!kib)
        return;

    // Nothing trimmed or unescaped: a carriage return or space is part of the name.
    const QByteArrayView path = record.sliced(tab + 1);
    QByteArrayView relative;
    if (path != QByteArrayView(rootPathBytes_)) {
        // The prefix ends in a slash, so with the root "/data" a record for "/data2" is not taken
        // as lying below it.
        if (!path.startsWith(rootPrefixBytes_))
            return;
        relative = path.sliced(rootPrefixBytes_.size());
    }

    QVarLengthArray<QByteArrayView, 32> components;
    qsizetype pieceStart = 0;
    // For "a//b" the pieces are "a", an empty one that is dropped, and "b"; the start then moves
    // to 5, past the size 4, and the loop ends. The root's own record leaves `relative` empty and
    // gives no components, which selects the root node.
    while (pieceStart <= relative.size()) {
        qsizetype pieceEnd = relative.indexOf('/', pieceStart);
        if (pieceEnd < 0)
            pieceEnd = relative.size();
        if (pieceEnd > pieceStart)
            components.append(relative.sliced(pieceStart, pieceEnd - pieceStart));
        pieceStart = pieceEnd + 1;
    }
    const qint64 index = builder_.nodeIndex(std::span<const QByteArrayView>(components.data(), components.size()));
    // 2^54 KiB × 1024 is 2^64, one more than a quint64 holds, and would wrap to 0; 4 KiB gives
    // 4096.
    builder_.setMeasuredTotal(*kib >= duSaturatingKiB ? duLargestBytes : *kib * 1024, index);
}

} // namespace corvane
