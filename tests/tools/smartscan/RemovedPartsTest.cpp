/*
 * Runs withoutRemovedParts over one scan result with a table of removed paths, and compares which
 * findings are left and what remains of the "xcode" one. Paths match by whole folder names, so a
 * removed folder takes the parts below it but not a sibling whose name merely starts the same.
 */
#include "tools/smartscan/RemovedParts.h"

#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "tools/scanning/ScanFinding.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace corvane {
namespace {

DeveloperCleanupBreakdown part(const char* prefix, qint64 bytes)
{
    DeveloperCleanupBreakdown made;
    made.id = QString::fromUtf8(prefix);
    made.relativePathPrefix = QString::fromUtf8(prefix);
    made.bytes = bytes;
    made.itemCount = 1;
    return made;
}

// Sums bytes and items from the parts, so a finding starts out consistent and a wrong total later
// must come from the removal.
ScanFinding finding(const char* rule, QList<DeveloperCleanupBreakdown> parts)
{
    ScanFinding made;
    made.ruleIdentifier = QString::fromUtf8(rule);
    made.breakdowns = std::move(parts);
    for (const DeveloperCleanupBreakdown& each : made.breakdowns) {
        made.bytes += each.bytes;
        made.itemCount += each.itemCount;
    }
    return made;
}

TEST(RemovedParts, APartAtOrBelowARemovedPlaceGoesWithItsBytesAndAnEmptiedFindingGoesToo)
{
    const ScanFinding xcode =
        finding("xcode", {part("Library/DerivedData/Shop-abc", 300), part("Library/DerivedData/Caf\u00e9-def", 200)});
    const ScanFinding cargo = finding("cargo", {part(".cargo/registry", 100)});
    ScanFinding trash = finding("trash", {});
    // This finding has bytes but no parts. It must survive each case, since having no parts from
    // the start differs from having lost them.
    trash.bytes = 50;
    const ScanResult result{{xcode, cargo, trash}, {}};

    const struct {
        const char* label;
        QStringList removed;
        QStringList rulesLeft;
        // Compared only while "xcode" is left, so the 0 for the removed parent folder is never
        // checked.
        qint64 xcodeBytes;
    } cases[] = {
        {"nothing removed", {}, {"xcode", "cargo", "trash"}, 500},
        {"one part", {"Library/DerivedData/Caf\u00e9-def"}, {"xcode", "cargo", "trash"}, 300},
        {"a folder above the parts", {"Library/DerivedData"}, {"cargo", "trash"}, 0},
        {"a sibling with the same start is not above", {"Library/DerivedData/Shop"}, {"xcode", "cargo", "trash"}, 500},
        {"every part of a finding", {".cargo/registry"}, {"xcode", "trash"}, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ScanResult left = withoutRemovedParts(result, QSet<QString>(c.removed.cbegin(), c.removed.cend()));
        QStringList rules;
        for (const ScanFinding& each : left.findings) {
            rules << each.ruleIdentifier;
            if (each.ruleIdentifier == QLatin1String("xcode")) {
                EXPECT_EQ(each.bytes, c.xcodeBytes);
                // Each part counts one item, so the item total must drop along with the parts.
                EXPECT_EQ(each.itemCount, each.breakdowns.size());
            }
        }
        EXPECT_EQ(rules, c.rulesLeft);
    }
}

} // namespace
} // namespace corvane
