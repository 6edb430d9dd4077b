/*
 * Checks how ApplicationSizeCache saves measured application sizes in UserDefaults and when it
 * gives them back. The tests create bundles in a temporary CacheFixture, pass summaries to store
 * or remember, and ask for them again through cachedSummary. An entry is found by bundle path and
 * answers while its stamp, built from the bundle's modification time and version, still matches.
 * What was really saved is read as raw JSON or through a second cache over the same defaults, so a
 * value held only in memory would not pass. A store call describes the whole set of applications,
 * while remember and forget change the ones they name.
 */
#include "tools/applications/ApplicationSizeCache.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/UserDefaults.h"
#include "support/HomeFixture.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <latch>
#include <thread>

namespace corvane {
namespace {

using test::HomeFixture;

// The order of the members matters: defaults takes its file path from home, so home has to be
// constructed first and destroyed last.
struct CacheFixture {
    HomeFixture home;
    UserDefaults defaults{home.path(QStringLiteral("defaults.plist"))};

    // Builds the summary in memory without touching the disk, so it can also describe a bundle
    // that does not exist. The related data values are fixed, which leaves path, version and size
    // as what tells two summaries apart.
    InstalledApplicationSummary measured(const QString& bundle, const QString& version, qint64 size)
    {
        InstalledApplicationSummary summary;
        summary.application.bundleURL = bundle;
        summary.application.bundleIdentifier = QStringLiteral("com.example.a");
        summary.application.version = version;
        summary.applicationSize = size;
        summary.relatedDataSize = 7;
        summary.relatedDataLocationCount = 2;
        summary.applicationContainsSymbolicLinks = true;
        summary.sizesAreCalculated = true;
        return summary;
    }

    // Reads the saved JSON without going through the cache. A missing value or text that does not
    // parse gives an empty object, so a test then sees no keys.
    QJsonObject stored() const
    {
        return QJsonDocument::fromJson(defaults.dataValue(ApplicationSizeCache::storageKey()).value_or(QByteArray()))
            .object();
    }
};

TEST(ApplicationSizeCache, KeysByStandardizedPathAndStoresFiveKeys)
{
    CacheFixture fixture;
    const QString bundle = fixture.home.addDirectory(QStringLiteral("Apps/A.app"));
    // The time is 12.9 seconds, and the stamp expected below is "12|2.1": the fraction is dropped,
    // not rounded up to 13.
    fixture.home.setModificationTime(bundle, QDateTime::fromSecsSinceEpoch(12, Qt::UTC).addMSecs(900));
    ApplicationSizeCache cache(&fixture.defaults);

    // The trailing slash is deliberate: the key expected below is the path without it.
    cache.store({fixture.measured(bundle + QStringLiteral("/"), QStringLiteral("2.1"), 4096)});

    const QJsonObject stored = fixture.stored();
    ASSERT_EQ(stored.keys(), QStringList{bundle});
    const QJsonObject entry = stored.value(bundle).toObject();
    // QJsonObject returns its keys sorted, so this list has to stay in alphabetical order.
    EXPECT_EQ(entry.keys(),
              (QStringList{QStringLiteral("applicationContainsSymbolicLinks"), QStringLiteral("applicationSize"),
                           QStringLiteral("relatedDataLocationCount"), QStringLiteral("relatedDataSize"),
                           QStringLiteral("stamp")}));
    EXPECT_EQ(entry.value(QStringLiteral("stamp")).toString(), QStringLiteral("12|2.1"));
    EXPECT_TRUE(entry.value(QStringLiteral("applicationContainsSymbolicLinks")).isBool());

    // Spells the same bundle a third way, with "/./" in the path, and asks a cache that has
    // nothing but the saved data to go by.
    InstalledApplicationDescriptor dotted = fixture.measured(QString(), QStringLiteral("2.1"), 0).application;
    dotted.bundleURL = fixture.home.path(QStringLiteral("Apps/./A.app"));
    const ApplicationSizeCache reloaded(&fixture.defaults);
    const std::optional<InstalledApplicationSummary> cached = reloaded.cachedSummary(dotted);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->applicationSize, 4096);
    EXPECT_EQ(cached->relatedDataLocationCount, 2);
    EXPECT_TRUE(cached->sizesAreCalculated);
    // The answer carries the descriptor that was asked with, dotted path included, and not the
    // standardized path used as key.
    EXPECT_EQ(cached->application, dotted);
}

TEST(ApplicationSizeCache, UpdatedApplicationsStopMatching)
{
    CacheFixture fixture;
    const QString bundle = fixture.home.addDirectory(QStringLiteral("Apps/A.app"));
    fixture.home.setModificationTime(bundle, QDateTime::fromSecsSinceEpoch(1000, Qt::UTC));
    ApplicationSizeCache cache(&fixture.defaults);
    const InstalledApplicationSummary summary = fixture.measured(bundle, QStringLiteral("1.0"), 10);
    cache.store({summary});
    // Shows that the entry matches to begin with. Without this, the two refusals below would also
    // pass for a cache that never answers.
    ASSERT_TRUE(cache.cachedSummary(summary.application));

    // Changes the version alone: the saved stamp is "1000|1.0" and the bundle now yields
    // "1000|1.1".
    InstalledApplicationDescriptor newer = summary.application;
    newer.version = QStringLiteral("1.1");
    EXPECT_FALSE(cache.cachedSummary(newer));

    // Changes the time alone, with the version back at 1.0. The same cache object answered before
    // and now refuses, so the modification time is read at each lookup and not kept from the
    // store.
    fixture.home.setModificationTime(bundle, QDateTime::fromSecsSinceEpoch(2000, Qt::UTC));
    EXPECT_FALSE(cache.cachedSummary(summary.application));
}

TEST(ApplicationSizeCache, UnmeasuredEntriesKeepTheirSizesMissingOnesAreForgotten)
{
    CacheFixture fixture;
    const QString first = fixture.home.addDirectory(QStringLiteral("Apps/A.app"));
    const QString second = fixture.home.addDirectory(QStringLiteral("Apps/B.app"));
    ApplicationSizeCache cache(&fixture.defaults);
    cache.store({fixture.measured(first, QString(), 1), fixture.measured(second, QString(), 2)});

    // The size 99 is a marker: if the flag below were ignored, 99 would replace the 1 stored
    // before.
    InstalledApplicationSummary unmeasured = fixture.measured(first, QString(), 99);
    unmeasured.sizesAreCalculated = false;
    cache.store({unmeasured});

    // The second bundle still exists on disk but was not in the last list, and that alone removes
    // its entry. The first was listed, so it stays although it came unmeasured.
    EXPECT_EQ(fixture.stored().keys(), QStringList{first});
    EXPECT_EQ(cache.cachedSummary(unmeasured.application)->applicationSize, 1);
    EXPECT_FALSE(cache.cachedSummary(fixture.measured(second, QString(), 2).application));
}

// Sizes another tool's removal made wrong are let go of, and a new measurement of one
// application is kept, each saved at once and leaving the other applications as they were.
TEST(ApplicationSizeCache, ForgettingAndRememberingOneApplicationLeaveTheOthers)
{
    CacheFixture fixture;
    const QString first = fixture.home.addDirectory(QStringLiteral("Apps/A.app"));
    const QString second = fixture.home.addDirectory(QStringLiteral("Apps/B.app"));
    ApplicationSizeCache cache(&fixture.defaults);
    cache.store({fixture.measured(first, QString(), 1), fixture.measured(second, QString(), 2)});
    const InstalledApplicationDescriptor firstApplication = fixture.measured(first, QString(), 0).application;
    const InstalledApplicationDescriptor secondApplication = fixture.measured(second, QString(), 0).application;

    // The first path has a trailing slash and must still find its entry. The second was neither
    // created nor stored, and naming it must do no harm.
    cache.forget({first + QStringLiteral("/"), fixture.home.path(QStringLiteral("Apps/Gone.app"))});
    EXPECT_FALSE(cache.cachedSummary(firstApplication));
    EXPECT_FALSE(ApplicationSizeCache(&fixture.defaults).cachedSummary(firstApplication)) << "saved at once";
    EXPECT_EQ(ApplicationSizeCache(&fixture.defaults).cachedSummary(secondApplication)->applicationSize, 2);

    // The first application has no entry at this point, so there is no older size to keep and the
    // 99 must not create one.
    InstalledApplicationSummary unmeasured = fixture.measured(first, QString(), 99);
    unmeasured.sizesAreCalculated = false;
    cache.remember(unmeasured);
    EXPECT_FALSE(cache.cachedSummary(firstApplication)) << "nothing measured, nothing remembered";

    // A measured summary brings back the entry that forget removed, while the second application
    // keeps its 2.
    cache.remember(fixture.measured(first, QString(), 5));
    const ApplicationSizeCache reloaded(&fixture.defaults);
    EXPECT_EQ(reloaded.cachedSummary(firstApplication)->applicationSize, 5);
    EXPECT_EQ(reloaded.cachedSummary(secondApplication)->applicationSize, 2);
}

// Two applications' new measurements are remembered from two workers at once, as after a
// removal that touched both: what is saved holds both, never an older copy written over a newer.
TEST(ApplicationSizeCache, TwoRememberedAtOnceFromTwoThreadsAreBothSaved)
{
    CacheFixture fixture;
    const QString first = fixture.home.addDirectory(QStringLiteral("Apps/First.app"));
    const QString second = fixture.home.addDirectory(QStringLiteral("Apps/Second.app"));
    // Builds a new cache on each call, so it sees the saved data and not the memory of the cache
    // under test. The version has to equal the one remembered below or the stamp would not match.
    // A missing entry gives -1, which no round number equals.
    const auto savedSize = [&](const QString& bundle) {
        InstalledApplicationDescriptor application;
        application.bundleURL = bundle;
        application.version = QStringLiteral("1");
        const std::optional<InstalledApplicationSummary> saved =
            ApplicationSizeCache(&fixture.defaults).cachedSummary(application);
        return saved ? saved->applicationSize : -1;
    };
    int lost = 0;
    // The round number serves as the size, so a lost write shows: if round 7 loses one, the saved
    // size is still 6 from the round before.
    for (int round = 1; round <= 300; ++round) {
        ApplicationSizeCache cache(&fixture.defaults);
        // Holds each thread until both have arrived, so that the two remember calls overlap as far
        // as possible. A latch cannot be reset, hence a new one per round.
        std::latch start(2);
        {
            // A jthread joins when it is destroyed, so the enclosing block ends only after both
            // calls have returned, and savedSize reads a finished result. The latch and the cache
            // are captured by reference and must be declared outside that block.
            std::jthread one([&] {
                start.arrive_and_wait();
                cache.remember(fixture.measured(first, QStringLiteral("1"), round));
            });
            std::jthread two([&] {
                start.arrive_and_wait();
                cache.remember(fixture.measured(second, QStringLiteral("1"), round));
            });
        }
        if (savedSize(first) != round || savedSize(second) != round)
            ++lost;
    }
    EXPECT_EQ(lost, 0) << "rounds that saved an older copy over a newer one";
}

TEST(ApplicationSizeCache, DamagedStoredDataStartsEmpty)
{
    // The first text is no JSON, the second lacks applicationContainsSymbolicLinks, and the third
    // has a number as its stamp where a string is written.
    const QList<QByteArray> damaged = {
        QByteArray("not json"),
        QByteArray(R"({"/A.app":{"stamp":"1|","applicationSize":1,"relatedDataSize":0,"relatedDataLocationCount":0}})"),
        QByteArray(R"({"/A.app":{"stamp":1,"applicationSize":1,"relatedDataSize":0,"relatedDataLocationCount":0,)"
                   R"("applicationContainsSymbolicLinks":false}})"),
    };
    for (const QByteArray& data : damaged) {
        // Each text gets its own home and defaults, so nothing carries over from the one before.
        CacheFixture fixture;
        const QString bundle = fixture.home.addDirectory(QStringLiteral("A.app"));
        QByteArray text = data;
        // The real path is known only at run time, so it replaces the short one in a copy. The
        // original text stays as it was for the failure message.
        text.replace("/A.app", bundle.toUtf8());
        fixture.defaults.setValue(ApplicationSizeCache::storageKey(), text);
        InstalledApplicationDescriptor application;
        application.bundleURL = bundle;
        EXPECT_FALSE(ApplicationSizeCache(&fixture.defaults).cachedSummary(application)) << data.constData();
    }
}

// Two bundles whose names differ only in a byte that is not UTF-8, with the same stamp, each keep
// their own sizes, also once reloaded. Their names read lossily are one text that could be either,
// so it is neither answered nor remembered.
TEST(ApplicationSizeCache, BundlesWhoseNamesDifferOnlyInBytesThatAreNotUTF8KeepTheirOwnSizes)
{
    CacheFixture fixture;
    const QString acute = fixture.home.addDirectory(test::latin1Name(u"Apps/caf\u00E9.app"));
    const QString grave = fixture.home.addDirectory(test::latin1Name(u"Apps/caf\u00E8.app"));
    // Equal times and versions give both bundles the stamp "1000|1.0", which leaves the path as
    // the only thing to tell them apart.
    for (const QString& bundle : {acute, grave})
        fixture.home.setModificationTime(bundle, QDateTime::fromSecsSinceEpoch(1000, Qt::UTC));
    const QString lossy = shownPathText(acute);
    // The rest of the test needs one reading shared by both names, so it stops here if they
    // differ.
    ASSERT_EQ(lossy, shownPathText(grave));
    const QString version = QStringLiteral("1.0");
    ApplicationSizeCache cache(&fixture.defaults);
    cache.store({fixture.measured(acute, version, 100), fixture.measured(grave, version, 200),
                 fixture.measured(lossy, version, 300)});

    const ApplicationSizeCache reloaded(&fixture.defaults);
    const struct {
        const char* name;
        QString bundle;
        std::optional<qint64> size;
    } cases[] = {
        {"the Latin-1 \u00E9", acute, 100},
        {"the Latin-1 \u00E8", grave, 200},
        {"either read lossily", lossy, std::nullopt},
    };
    for (const auto& c : cases) {
        // The cast gives both pointers one type, which the braced list needs because cache is not
        // const and reloaded is.
        for (const ApplicationSizeCache* read : {static_cast<const ApplicationSizeCache*>(&cache), &reloaded}) {
            const std::optional<InstalledApplicationSummary> cached =
                read->cachedSummary(fixture.measured(c.bundle, version, 0).application);
            // Comparing optionals lets a refused lookup match std::nullopt without reading a size
            // that is not there.
            EXPECT_EQ(cached ? std::optional<qint64>(cached->applicationSize) : std::nullopt, c.size)
                << c.name << (read == &cache ? " as stored" : " reloaded");
        }
    }
    // Keys come out sorted, so grave precedes acute although it was stored second. The lossy path
    // is absent, so its 300 was not saved either.
    EXPECT_EQ(fixture.stored().keys(), (QStringList{grave, acute}));
}

// A cache written when names were read lossily still loads: what it names exactly answers, and a
// name that lost its bytes answers none of the bundles it could be and goes with the next store.
TEST(ApplicationSizeCache, AStoredPathThatLostItsBytesAnswersNoBundle)
{
    CacheFixture fixture;
    const QString plain = fixture.home.addDirectory(QStringLiteral("Apps/Plain.app"));
    const QString acute = fixture.home.addDirectory(test::latin1Name(u"Apps/caf\u00E9.app"));
    for (const QString& bundle : {plain, acute})
        fixture.home.setModificationTime(bundle, QDateTime::fromSecsSinceEpoch(1000, Qt::UTC));
    const QString lossy = shownPathText(acute);
    // Writes all five members, so that no entry here is refused merely for being incomplete.
    const auto entry = [](qint64 size, const QString& stamp) {
        QJsonObject member;
        member.insert(QStringLiteral("stamp"), stamp);
        member.insert(QStringLiteral("applicationSize"), size);
        member.insert(QStringLiteral("relatedDataSize"), 0);
        member.insert(QStringLiteral("relatedDataLocationCount"), 0);
        member.insert(QStringLiteral("applicationContainsSymbolicLinks"), false);
        return member;
    };
    QJsonObject old;
    // This stamp agrees with the time set above and the version asked for below, so the entry must
    // answer.
    old.insert(plain, entry(5, QStringLiteral("1000|1.0")));
    // Stamped as that reading could: its path reached no file.
    old.insert(lossy, entry(9, QStringLiteral("0|1.0")));
    fixture.defaults.setValue(ApplicationSizeCache::storageKey(), QJsonDocument(old).toJson());

    ApplicationSizeCache cache(&fixture.defaults);

    const auto sizeOf = [&](const QString& bundle) {
        const std::optional<InstalledApplicationSummary> cached =
            cache.cachedSummary(fixture.measured(bundle, QStringLiteral("1.0"), 0).application);
        return cached ? std::optional<qint64>(cached->applicationSize) : std::nullopt;
    };
    EXPECT_EQ(sizeOf(plain), 5);
    EXPECT_EQ(sizeOf(acute), std::nullopt);
    EXPECT_EQ(sizeOf(lossy), std::nullopt);
    // The plain bundle comes unmeasured and keeps its saved entry. The lossy path comes measured
    // and still gets none, and its old entry disappears with this store.
    InstalledApplicationSummary unmeasured = fixture.measured(plain, QStringLiteral("1.0"), 0);
    unmeasured.sizesAreCalculated = false;
    cache.store({unmeasured, fixture.measured(lossy, QStringLiteral("1.0"), 0)});
    EXPECT_EQ(fixture.stored().keys(), QStringList{plain});
}

} // namespace
} // namespace corvane
