/*
 * Pins how ignore rules hide duplicate groups and single places, and how those rules are kept in
 * the user defaults. A rule is made from a group or from one copy, handed with the detected groups
 * to applyingDuplicateIgnoreRules, and the copies still shown are compared in order. The store
 * tests get a new temporary directory, defaults file and store for each test. They save through
 * the store but also look at the raw value behind it, so the stored form is fixed as well as the
 * list that load gives back.
 */
#include "tools/duplicates/DuplicateIgnoreRules.h"
#include "tools/duplicates/DuplicateIgnoreRuleStore.h"

#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/duplicates/DuplicateTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::duplicateCopy;
using test::duplicateGroup;

// Flattens the groups in group order, then copy order. The borders between groups are lost, so a
// comparison shows which copies remain and in what sequence. The ids of copies made by
// duplicateCopy are their paths, which is why the cases below can expect plain paths.
QStringList idsOfCopies(const std::vector<DuplicateGroup>& groups)
{
    QStringList ids;
    for (const DuplicateGroup& group : groups) {
        for (const DuplicateFileItem& item : group.items)
            ids.append(item.id);
    }
    return ids;
}

TEST(DuplicateIgnoreRulesTest, WhatEachKindOfRuleHolds)
{
    const DuplicateGroup group = duplicateGroup(
        QStringLiteral("4096:ab12"),
        {duplicateCopy(QStringLiteral("/h/Photos/IMG 1.jpg")), duplicateCopy(QStringLiteral("/h/Backup/IMG 1.jpg"))});
    // The group's key is its id, size and digest together, so the rule follows the content and not
    // the places where it lies. The name shown comes from the first copy.
    const DuplicateIgnoreRule groupRule = makeGroupIgnoreRule(group, test::fixedNow);
    EXPECT_EQ(groupRule.kind, DuplicateIgnoreKind::group);
    EXPECT_EQ(groupRule.key, QStringLiteral("4096:ab12"));
    EXPECT_EQ(groupRule.displayName, QStringLiteral("IMG 1.jpg"));
    EXPECT_EQ(groupRule.detail, QStringLiteral("All byte-identical copies"));
    EXPECT_EQ(groupRule.createdAt, test::fixedNow);
    // A group without copies has no first name to borrow, so the rule falls back to a fixed text.
    EXPECT_EQ(makeGroupIgnoreRule(duplicateGroup(QStringLiteral("1:00"), {}), test::fixedNow).displayName,
              QStringLiteral("Duplicate item"));

    // Index 1 is the copy under Backup, so a rule wrongly built from the group's first copy would
    // show in the key and in the detail.
    const DuplicateIgnoreRule place = makeLocationIgnoreRule(group.items[1], test::fixedNow);
    EXPECT_EQ(place.kind, DuplicateIgnoreKind::location);
    EXPECT_EQ(place.key, QStringLiteral("/h/Backup/IMG 1.jpg")); // the copy itself, not its folder
    EXPECT_EQ(place.displayName, QStringLiteral("IMG 1.jpg"));
    EXPECT_EQ(place.detail, QStringLiteral("/h/Backup")); // no percent-encoding
    EXPECT_NE(place.id, groupRule.id);
}

TEST(DuplicateIgnoreRulesTest, RulesHideGroupsAndPlaces)
{
    // A pair, a group of three and another pair. Hiding one copy dissolves a pair but leaves the
    // group of three with two, and the last pair, which no case names, shows that rules leave
    // other groups alone.
    const std::vector<DuplicateGroup> detected{
        duplicateGroup(
            QStringLiteral("10:aa"),
            {duplicateCopy(QStringLiteral("/h/a/pair.txt")), duplicateCopy(QStringLiteral("/h/b/pair.txt"))}),
        duplicateGroup(QStringLiteral("20:bb"),
                       {duplicateCopy(QStringLiteral("/h/a/three.txt")),
                        duplicateCopy(QStringLiteral("/h/a/three copy.txt")),
                        duplicateCopy(QStringLiteral("/h/c/three.txt"))}),
        duplicateGroup(
            QStringLiteral("30:cc"),
            {duplicateCopy(QStringLiteral("/h/a/photo.jpg")), duplicateCopy(QStringLiteral("/h/d/photo.jpg"))}),
    };
    // The name and detail stay empty and the id is new each time: kind and key have to be enough
    // for a rule to match.
    const auto locationRule = [](const char* path) {
        return DuplicateIgnoreRule{
            QUuid::createUuid(), DuplicateIgnoreKind::location, QString::fromUtf8(path), QString(), QString(),
            test::fixedNow};
    };
    const auto groupRule = [](const char* key) {
        return DuplicateIgnoreRule{
            QUuid::createUuid(), DuplicateIgnoreKind::group, QString::fromUtf8(key), QString(), QString(),
            test::fixedNow};
    };
    struct Case {
        const char* name;
        // All rules of a case are applied together in one call.
        std::vector<DuplicateIgnoreRule> rules;
        QStringList shown;
    };
    const Case cases[] = {
        {"no rules",
         {},
         {"/h/a/pair.txt", "/h/b/pair.txt", "/h/a/three.txt", "/h/a/three copy.txt", "/h/c/three.txt", "/h/a/photo.jpg",
          "/h/d/photo.jpg"}},
        // One copy of a pair left is no group; a group of three keeps two, the identical copy in
        // the same folder among them.
        {"a place in a pair and in a group of three",
         {locationRule("/h/a/pair.txt"), locationRule("/h/a/three.txt")},
         {"/h/a/three copy.txt", "/h/c/three.txt", "/h/a/photo.jpg", "/h/d/photo.jpg"}},
        {"a folder is not a place of its contents",
         {locationRule("/h/a")},
         {"/h/a/pair.txt", "/h/b/pair.txt", "/h/a/three.txt", "/h/a/three copy.txt", "/h/c/three.txt", "/h/a/photo.jpg",
          "/h/d/photo.jpg"}},
        {"a whole group", {groupRule("20:bb")}, {"/h/a/pair.txt", "/h/b/pair.txt", "/h/a/photo.jpg", "/h/d/photo.jpg"}},
        // The same files after a change of size are another group.
        {"a group whose files changed size",
         {groupRule("12:aa")},
         {"/h/a/pair.txt", "/h/b/pair.txt", "/h/a/three.txt", "/h/a/three copy.txt", "/h/c/three.txt", "/h/a/photo.jpg",
          "/h/d/photo.jpg"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Both sides are ordered lists, so filtering must also keep the order in which the groups
        // and copies were detected.
        EXPECT_EQ(idsOfCopies(applyingDuplicateIgnoreRules(detected, testCase.rules)), testCase.shown);
    }
}

TEST(DuplicateIgnoreRulesTest, APlaceWhoseNameIsNotUtf8IsHiddenByItsOwnRule)
{
    DuplicateFileItem odd = duplicateCopy(QStringLiteral("/h/odd"));
    // The byte E9 followed by a dot is not valid UTF-8, so turning this path into a QString and
    // back could not give the same bytes. Only url changes here; the id still reads /h/odd.
    odd.url = QByteArray("/h/caf\xe9.txt");
    const std::vector<DuplicateGroup> detected{duplicateGroup(
        QStringLiteral("1:aa"),
        {odd, duplicateCopy(QStringLiteral("/h/x/cafe.txt")), duplicateCopy(QStringLiteral("/h/y/cafe.txt"))})};
    // The rule is made from the very copy it has to hide, so making and matching must agree on how
    // such a path is written as a key. Two of the three copies are left, which is still a group.
    const std::vector<DuplicateGroup> shown =
        applyingDuplicateIgnoreRules(detected, {makeLocationIgnoreRule(odd, test::fixedNow)});
    EXPECT_EQ(idsOfCopies(shown), (QStringList{"/h/x/cafe.txt", "/h/y/cafe.txt"}));
}

class DuplicateIgnoreRuleStoreTest : public ::testing::Test {
protected:
    // Makes a location rule dated relative to the fixed time, so a larger number of seconds means
    // a newer rule. Each call gives a new id, which keeps rules with equal dates apart when they
    // are compared.
    DuplicateIgnoreRule ruleAt(qint64 secondsAfterFixedNow, const char* key)
    {
        return DuplicateIgnoreRule{QUuid::createUuid(),    DuplicateIgnoreKind::location,
                                   QString::fromUtf8(key), QStringLiteral("name"),
                                   QStringLiteral("/h"),   test::fixedNow.addSecs(secondsAfterFixedNow)};
    }

    // The order of these three members matters: the defaults need the directory's path and the
    // store needs the defaults. They are built from top to bottom and destroyed in reverse.
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DuplicateIgnoreRuleStore store{defaults};
};

TEST_F(DuplicateIgnoreRuleStoreTest, StoredAsAJsonArrayOfRulesAndReadNewestFirst)
{
    const DuplicateIgnoreRule older = ruleAt(0, "/h/older");
    // Saved in the middle, so neither the stored order nor its reverse would pass for newest
    // first.
    const DuplicateIgnoreRule newest = ruleAt(60, "/h/newest");
    const DuplicateIgnoreRule sameAsOlder = ruleAt(0, "/h/same");
    store.save({older, newest, sameAsOlder});

    // Read past the store, straight from the defaults, because a save and load that were wrong in
    // the same way would still agree with each other.
    const std::optional<QByteArray> data = defaults.dataValue(QStringLiteral("DuplicateFinderIgnoreRules.v1"));
    ASSERT_TRUE(data.has_value());
    const QJsonArray array = QJsonDocument::fromJson(*data).array();
    ASSERT_EQ(array.size(), 3);
    // The first stored rule is the first one saved, not the newest: sorting belongs to load.
    const QJsonObject first = array.at(0).toObject();
    // QJsonObject hands out its keys sorted, so this pins the set of names, not an order of
    // writing.
    EXPECT_EQ(first.keys(), (QStringList{"createdAt", "detail", "displayName", "id", "key", "kind"}));
    // QUuid writes lower-case digits, hence the conversion before comparing with the stored
    // upper-case text.
    EXPECT_EQ(first.value(QStringLiteral("id")).toString(), older.id.toString(QUuid::WithoutBraces).toUpper());
    EXPECT_EQ(first.value(QStringLiteral("kind")).toString(), QStringLiteral("location"));
    // Seconds since 2001-01-01.
    EXPECT_DOUBLE_EQ(first.value(QStringLiteral("createdAt")).toDouble(),
                     static_cast<double>(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).secsTo(test::fixedNow)));

    // Equal dates keep their stored order.
    EXPECT_EQ(store.load(), (std::vector<DuplicateIgnoreRule>{newest, older, sameAsOlder}));

    // Saving no rules removes the key altogether instead of storing an empty array.
    store.save({});
    EXPECT_FALSE(defaults.contains(QStringLiteral("DuplicateFinderIgnoreRules.v1")));
    EXPECT_TRUE(store.load().empty());
}

TEST_F(DuplicateIgnoreRuleStoreTest, WhatDoesNotReadAsRulesGivesNoneAndStaysUntilTheNextSave)
{
    const QString key = QStringLiteral("DuplicateFinderIgnoreRules.v1");
    struct Case {
        const char* name;
        // A QVariant, so that a case can hold a value of another type than data: the last one is
        // text that would parse as an empty array.
        QVariant stored;
    };
    const Case cases[] = {
        {"not JSON", QByteArray("not json")},
        {"an object", QByteArray(R"({"id":"x"})")},
        {"a rule of an unknown kind",
         QByteArray(R"([{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964FF","kind":"folder","key":"/h","displayName":"h",)"
                    R"("detail":"/","createdAt":10}])")},
        {"a rule without its date",
         QByteArray(R"([{"id":"6F9619FF-8B86-D011-B42D-00CF4FC964FF","kind":"group","key":"1:a","displayName":"a",)"
                    R"("detail":"x"}])")},
        {"text instead of data", QStringLiteral("[]")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        defaults.setValue(key, testCase.stored);
        EXPECT_TRUE(store.load().empty());
        // Loading must not clean up after itself: the unreadable value is still there, unchanged,
        // after the failed read.
        EXPECT_EQ(defaults.value(key), testCase.stored);
    }
    const DuplicateIgnoreRule rule = ruleAt(0, "/h/kept");
    // The save replaces the text left by the last case, so unreadable data does not block later
    // rules.
    store.save({rule});
    EXPECT_EQ(store.load(), std::vector<DuplicateIgnoreRule>{rule});

    // A rule that cannot be written faithfully leaves what was stored.
    DuplicateIgnoreRule undated = ruleAt(0, "/h/undated");
    // An invalid QDateTime stands for no moment, so there is no number of seconds to write for
    // createdAt.
    undated.createdAt = QDateTime();
    store.save({undated, rule});
    EXPECT_EQ(store.load(), std::vector<DuplicateIgnoreRule>{rule});
}

} // namespace
} // namespace corvane
