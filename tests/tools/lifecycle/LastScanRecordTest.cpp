// A tag's record of what a scan found: read back as written, lowered by what a removal takes of
// it, and, being bytes from outside at the next launch, dropped whole when they are not one.

#include "tools/lifecycle/LastScanRecord.h"
#include "tools/lifecycle/RemovedPaths.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace corvane {
namespace {

using Counting = LastScanRecord::Counting;

// One group for each way of counting, 45 bytes in all: 10 + 20 counted one by one, 8 for three
// copies of 4 of which one is kept, and 7 for a finding that counts only once both its places are
// gone. The table of removals below relies on these figures.
LastScanRecord sample()
{
    LastScanRecord record;
    // The 123 milliseconds would be lost, and the round trip fail, if the date were kept in whole
    // seconds.
    record.scannedAt = QDateTime::fromMSecsSinceEpoch(1'767'000'000'123, Qt::UTC);
    // The lone byte E9 in the second path is not valid UTF-8, so that entry can only be matched by
    // its bytes.
    record.groups = {
        {Counting::each, {{"/h/a", 10}, {"/h/caf\xe9", 20}}},
        {Counting::allButOne, {{"/h/d/1", 4}, {"/h/d/2", 4}, {"/h/e/3", 4}}},
        {Counting::untilAllGone, {{"/h/ai/x", 7}, {"/h/ai/y", 0}}},
    };
    return record;
}

TEST(LastScanRecord, ReadsBackAsWritten)
{
    EXPECT_EQ(LastScanRecord::decoded(sample().encoded()), sample());
    // A record with no groups is still a record: it decodes to a value, not to nothing.
    EXPECT_EQ(LastScanRecord::decoded(LastScanRecord{}.encoded())->groups.size(), 0);
}

struct TakeOffCase {
    const char* name;
    QList<QString> removed;
    qint64 lowered;
    qsizetype groupsLeft;
};

TEST(LastScanRecord, ComesDownByWhatTheRemovalTookOfEachGroup)
{
    // Of three copies of 4, two count. Taking /h/d/1 leaves two, of which one counts, so 8 falls
    // to 4. Taking all of /h/d leaves one copy that counts nothing, yet its group stays; only when
    // /h/e goes too does the group go, still for 8.
    const TakeOffCase cases[] = {
        {"nothing of it", {QStringLiteral("/elsewhere")}, 0, 3},
        {"one item counted alone", {QStringLiteral("/h/a")}, 10, 3},
        {"a name that is not UTF-8, by its bytes", {QStringLiteral("/h/caf\uF7E9")}, 20, 3},
        {"the same name read as Latin-1 text is another", {QStringLiteral("/h/caf\u00E9")}, 0, 3},
        {"one of three copies", {QStringLiteral("/h/d/1")}, 4, 3},
        {"a folder with two of three copies", {QStringLiteral("/h/d")}, 8, 3},
        {"every copy", {QStringLiteral("/h/d"), QStringLiteral("/h/e")}, 8, 2},
        {"part of a finding of several places", {QStringLiteral("/h/ai/x")}, 0, 3},
        {"all of a finding's places", {QStringLiteral("/h/ai")}, 7, 2},
        {"the whole home", {QStringLiteral("/h")}, 45, 0},
    };
    for (const TakeOffCase& shrunk : cases) {
        // takeOff changes the record, so each case begins with a fresh one.
        LastScanRecord record = sample();
        EXPECT_EQ(record.takeOff(RemovedPaths(shrunk.removed)), shrunk.lowered) << shrunk.name;
        EXPECT_EQ(record.groups.size(), shrunk.groupsLeft) << shrunk.name;
        // Once taken off, the same removal lowers nothing more.
        EXPECT_EQ(record.takeOff(RemovedPaths(shrunk.removed)), 0) << shrunk.name;
    }
}

struct InsideCase {
    const char* name;
    QList<QString> removedWhole;
    QList<std::pair<QString, qint64>> removedWithBytes;
    qint64 lowered;
};

// A killed run's files, each with the bytes it counted, that went from inside a folder the scan
// found as one item: the folder comes down by them, never below nothing, and only once.
TEST(LastScanRecord, WhatWentFromInsideAFolderFoundAsOneItemLowersItByItsBytesOnce)
{
    // /h/cache holds 100: files of 30 and 20 take 50 of it, one of 150 takes no more than 100, and
    // 30 from inside adds nothing when the folder itself went. A place of a finding that counts
    // only when all are gone does not come down by a file inside it.
    const InsideCase cases[] = {
        {"two files of a cache folder",
         {},
         {{QStringLiteral("/h/cache/a"), 30}, {QStringLiteral("/h/cache/b"), 20}},
         50},
        {"a file deep inside", {}, {{QStringLiteral("/h/cache/x/y/z"), 10}}, 10},
        {"more than the folder held", {}, {{QStringLiteral("/h/cache/a"), 150}}, 100},
        {"a name that is not UTF-8, by its bytes", {}, {{QStringLiteral("/h/caf\uF7E9/f"), 3}}, 3},
        {"the same name read as Latin-1 text is another", {}, {{QStringLiteral("/h/caf\u00E9/f"), 3}}, 0},
        {"an item that went whole counts once", {}, {{QStringLiteral("/h/log"), 5}}, 5},
        {"with the folder it lay in", {QStringLiteral("/h/cache")}, {{QStringLiteral("/h/cache/a"), 30}}, 100},
        {"inside one of a finding's several places", {}, {{QStringLiteral("/h/ai/x/f"), 2}}, 0},
        {"outside every finding", {}, {{QStringLiteral("/elsewhere/f"), 9}}, 0},
    };
    for (const InsideCase& shrunk : cases) {
        LastScanRecord record;
        record.scannedAt = sample().scannedAt;
        record.groups = {
            {Counting::each, {{"/h/cache", 100}, {"/h/log", 5}, {"/h/caf\xe9", 20}}},
            {Counting::untilAllGone, {{"/h/ai/x", 7}, {"/h/ai/y", 1}}},
        };
        RemovedPaths removed(shrunk.removedWhole);
        for (const auto& [path, bytes] : shrunk.removedWithBytes)
            removed.addSized(path, bytes);
        EXPECT_EQ(record.takeOff(removed), shrunk.lowered) << shrunk.name;
        EXPECT_EQ(record.takeOff(removed), 0) << shrunk.name << ": heard again";
        // The lowered record must itself read back as written, also where entries were dropped
        // from it.
        EXPECT_EQ(LastScanRecord::decoded(record.encoded()), record) << shrunk.name;
    }
}

QByteArray withPathLength(QByteArray bytes, quint32 length)
{
    // The first entry's length follows the mark, the date, the group count, counting and entry count.
    const quint32 little = qToLittleEndian(length);
    // That is offset 25. Four bytes replace four, so nothing after them moves.
    bytes.replace(8 + 8 + 4 + 1 + 4, 4, QByteArray(reinterpret_cast<const char*>(&little), 4));
    return bytes;
}

TEST(LastScanRecord, BytesThatAreNotOneWholeRecordAreDropped)
{
    const QByteArray good = sample().encoded();
    // Edits work on a copy, as replace changes an array in place. Replacing /h/a also hits the
    // start of the /h/ai paths, but with four bytes for four, so the stored lengths still fit and
    // the path's content is what must be refused. Offset 16 is the group count, after 8 bytes of
    // mark and 8 of date; offset 20 is the first group's counting.
    const std::pair<const char*, std::function<QByteArray()>> cases[] = {
        {"empty", [] { return QByteArray(); }},
        {"a wrong mark", [&] { return QByteArray(good).replace(0, 1, "X"); }},
        {"truncated", [&] { return good.left(good.size() - 1); }},
        {"trailing bytes", [&] { return good + '\0'; }},
        {"a length past the end", [&] { return withPathLength(good, 0x7fffffff); }},
        {"an empty path", [&] { return withPathLength(good, 0); }},
        {"a NUL in a path", [&] { return QByteArray(good).replace("/h/a", QByteArray("/h\0a", 4)); }},
        {"a relative path", [&] { return QByteArray(good).replace("/h/a", "h//a"); }},
        {"a huge group count", [&] { return QByteArray(good).replace(16, 4, QByteArray("\xff\xff\xff\x7f", 4)); }},
        {"an unknown counting", [&] { return QByteArray(good).replace(20, 1, "\x09"); }},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(LastScanRecord::decoded(bytes()).has_value()) << name;
}

} // namespace
} // namespace corvane
