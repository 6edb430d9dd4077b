/*
 * Checks a set of ticked identifiers through a table of operations. Each row starts from a given
 * set, applies one change, and compares both the resulting set and the returned answer, which is
 * true only if the ticks really changed. Some operations also take a list of items and a function
 * that gives an item's identifier, so that ticks can be limited to what is listed. A last test
 * covers the plain queries and the sorted order.
 */
#include "tools/lifecycle/TickSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace corvane {
namespace {

struct Listed {
    QString id;
};

// The unlisted identifiers used below, "z" and "gone", must never gain a tick from toggleListed
// nor survive keepOnlyListed.
const std::vector<Listed> listed{{QStringLiteral("a")}, {QStringLiteral("b")}, {QStringLiteral("c")}};
const auto idOf = [](const Listed& item) { return item.id; };

QSet<QString> ids(std::initializer_list<const char*> names)
{
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

struct TickCase {
    const char* name;
    QSet<QString> before;
    // Runs one operation and hands back its own answer, which is compared with changed.
    std::function<bool(TickSet&)> change;
    QSet<QString> after;
    bool changed;
};

class TickSetCases : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickSetCases, ChangesTheTicksAndSaysWhetherTheyChanged)
{
    const TickCase& given = GetParam();
    TickSet ticks(given.before);
    EXPECT_EQ(given.change(ticks), given.changed);
    EXPECT_EQ(ticks.identifiers(), given.after);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, TickSetCases,
    ::testing::Values(
        TickCase{"toggleTicks", ids({"a"}), [](TickSet& t) { return t.toggle(QStringLiteral("b")); }, ids({"a", "b"}),
                 true},
        TickCase{"toggleUnticks", ids({"a", "b"}), [](TickSet& t) { return t.toggle(QStringLiteral("b")); }, ids({"a"}),
                 true},
        TickCase{"setTickedAlreadySo", ids({"a"}), [](TickSet& t) { return t.setTicked(QStringLiteral("a"), true); },
                 ids({"a"}), false},
        TickCase{"setUnticked", ids({"a"}), [](TickSet& t) { return t.setTicked(QStringLiteral("a"), false); }, ids({}),
                 true},
        TickCase{"toggleListed", ids({}), [](TickSet& t) { return t.toggleListed(QStringLiteral("c"), listed, idOf); },
                 ids({"c"}), true},
        TickCase{"toggleUnlisted", ids({}),
                 [](TickSet& t) { return t.toggleListed(QStringLiteral("z"), listed, idOf); }, ids({}), false},
        TickCase{"tickAll", ids({"a"}),
                 [](TickSet& t) {
                     // Ticking adds to what is there: "a" was ticked already, but "b" and "c" are
                     // new, so the answer is true.
                     return t.tick(ids({"a", "b", "c"}));
                 },
                 ids({"a", "b", "c"}), true},
        TickCase{"tickAllAlreadyTicked", ids({"a", "b"}), [](TickSet& t) { return t.tick(ids({"a"})); },
                 ids({"a", "b"}), false},
        TickCase{"untickSome", ids({"a", "b"}),
                 [](TickSet& t) {
                     // "z" was not ticked and is passed over; losing "b" alone makes this a
                     // change.
                     return t.untick(ids({"b", "z"}));
                 },
                 ids({"a"}), true},
        TickCase{"toggleAllFromMixed", ids({"a"}),
                 [](TickSet& t) {
                     // With only "a" of the two ticked, toggling all ticks the missing "b" rather
                     // than unticking "a".
                     return t.toggleAll(ids({"a", "b"}));
                 },
                 ids({"a", "b"}), true},
        TickCase{"toggleAllFromAll", ids({"a", "b", "c"}),
                 [](TickSet& t) {
                     // Both given identifiers are ticked, so both are unticked. "c" was not among
                     // them and keeps its tick.
                     return t.toggleAll(ids({"a", "b"}));
                 },
                 ids({"c"}), true},
        TickCase{"replaceSame", ids({"a"}), [](TickSet& t) { return t.replace(ids({"a"})); }, ids({"a"}), false},
        TickCase{"replaceOther", ids({"a"}),
                 [](TickSet& t) {
                     // Unlike tick, replace keeps nothing of the earlier set: "a" goes because it
                     // is not named.
                     return t.replace(ids({"b", "c"}));
                 },
                 ids({"b", "c"}), true},
        TickCase{"clearEmpty", ids({}), [](TickSet& t) { return t.clear(); }, ids({}), false},
        TickCase{"clear", ids({"a", "b"}), [](TickSet& t) { return t.clear(); }, ids({}), true},
        TickCase{"pruneToListed", ids({"a", "gone", "z"}), [](TickSet& t) { return t.keepOnlyListed(listed, idOf); },
                 ids({"a"}), true},
        TickCase{"pruneAllListed", ids({"a", "c"}), [](TickSet& t) { return t.keepOnlyListed(listed, idOf); },
                 ids({"a", "c"}), false},
        TickCase{"pruneToNothing", ids({"a"}), [](TickSet& t) { return t.keepOnly({}); }, ids({}), true}),
    [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

TEST(TickSet, ListsItsTicksInAStableOrder)
{
    // QSet promises no order, so sorted() has to put the identifiers in order itself.
    const TickSet ticks(ids({"c", "a", "b"}));
    EXPECT_EQ(ticks.sorted(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(ticks.size(), 3);
    EXPECT_TRUE(ticks.contains(QStringLiteral("b")));
    EXPECT_FALSE(TickSet().contains(QStringLiteral("b")));
    EXPECT_TRUE(TickSet().isEmpty());
}

} // namespace
} // namespace corvane
