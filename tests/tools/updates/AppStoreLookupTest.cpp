/*
 * Runs the App Store lookup service against a fake store and checks which requests it sends and
 * what it makes of the answers. The fake is handed to the service as its loader: it takes the
 * lookup address apart, records the request and then lets a replaceable function produce the JSON.
 * The tests cover batching, the second country for identifiers the first one lacks, the conversion
 * of single values and the errors that end a lookup. One test leaves the fake out and examines the
 * built address itself.
 */
#include "tools/updates/AppStoreLookupDecodingError.h"
#include "tools/updates/InstalledAppUpdaterError.h"
#include "tools/updates/URLSessionAppStoreUpdateMetadataService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace corvane {
namespace {

struct LookupRequest {
    QStringList bundleIdentifiers;
    QString country;
    QString entity;
};

// The smallest entry that counts as a hit: an identifier and a version that is not empty.
QJsonObject storeResult(const QString& identifier, const QString& version = QStringLiteral("2.0"))
{
    return {{QStringLiteral("bundleId"), identifier}, {QStringLiteral("version"), version}};
}

QByteArray storeAnswer(const QJsonArray& results)
{
    return QJsonDocument(
               QJsonObject{{QStringLiteral("resultCount"), results.size()}, {QStringLiteral("results"), results}})
        .toJson();
}

// Records every request and answers it through `answer`.
struct FakeStore {
    // Kept in the order of arrival, so an index tells which batch or which country a request
    // belongs to.
    QList<LookupRequest> requests;
    // By default the store knows each identifier it is asked for, so no fallback request follows
    // unless a test replaces this function.
    std::function<QByteArray(const LookupRequest&)> answer = [](const LookupRequest& request) {
        QJsonArray results;
        for (const QString& identifier : request.bundleIdentifiers)
            results.append(storeResult(identifier));
        return storeAnswer(results);
    };

    // The loader keeps a pointer to this object, so the fake has to outlive the service made from
    // it. The function in answer is looked up at each request and may still be replaced after the
    // service exists.
    URLSessionAppStoreUpdateMetadataService service(const QString& storefront = QStringLiteral("de"),
                                                    const QString& fallback = QStringLiteral("us"))
    {
        return URLSessionAppStoreUpdateMetadataService(storefront, fallback, [this](const QUrl& url, std::stop_token) {
            EXPECT_EQ(url.scheme(), QStringLiteral("https"));
            EXPECT_EQ(url.path(), QStringLiteral("/lookup"));
            const QUrlQuery query(url);
            // Splitting the decoded value at commas gives back the batch, provided that no
            // identifier contains a comma itself.
            const QString joined = query.queryItemValue(QStringLiteral("bundleId"), QUrl::FullyDecoded);
            LookupRequest request{joined.split(u','), query.queryItemValue(QStringLiteral("country")),
                                  query.queryItemValue(QStringLiteral("entity"))};
            // Recorded before the answer is made, so an answer function can read the size of
            // requests to learn which request it is serving: 1 means the first.
            requests.append(request);
            return answer(request);
        });
    }
};

// Numbers are padded to two digits so that text order equals number order (app07 before app10),
// which the batch comparison relies on. This holds for counts up to 100.
QStringList numberedIdentifiers(int count)
{
    QStringList identifiers;
    for (int index = 0; index < count; ++index)
        identifiers.append(QStringLiteral("com.example.app%1").arg(index, 2, 10, QLatin1Char('0')));
    return identifiers;
}

TEST(AppStoreLookup, AsksInSortedBatchesOfTwentyAndEachIdentifierOnce)
{
    FakeStore store;
    // The list ends up with 47 entries, app07 three times among them, which makes 45 different
    // identifiers. Reversing it ensures that sorted batches cannot come from the order of the
    // input.
    QStringList asked = numberedIdentifiers(44);
    asked.append(QStringLiteral("Com.Example.Upper")); // upper case sorts before lower case
    asked.append(asked[7]);
    asked.prepend(asked[7]);
    std::reverse(asked.begin(), asked.end());

    const QHash<QString, AppStoreUpdateMetadata> table = store.service().metadata(asked, {});

    ASSERT_EQ(store.requests.size(), 3) << "no fallback when the first country knows everything";
    QStringList expected = numberedIdentifiers(44);
    expected.prepend(QStringLiteral("Com.Example.Upper"));
    // The batches hold 20, 20 and 5 identifiers: the upper-case one with app00 to app18, then
    // app19 to app38, then app39 to app43.
    EXPECT_EQ(store.requests[0].bundleIdentifiers, expected.mid(0, 20));
    EXPECT_EQ(store.requests[1].bundleIdentifiers, expected.mid(20, 20));
    EXPECT_EQ(store.requests[2].bundleIdentifiers, expected.mid(40));
    for (const LookupRequest& request : store.requests) {
        EXPECT_EQ(request.country, QStringLiteral("de"));
        EXPECT_EQ(request.entity, QStringLiteral("macSoftware"));
    }
    EXPECT_EQ(table.size(), 45);
    EXPECT_EQ(table.value(QStringLiteral("com.example.app07")).version, QStringLiteral("2.0"));
}

TEST(AppStoreLookup, IdentifiersTheFirstCountryLacksGoToTheFallbackCountry)
{
    FakeStore store;
    // Exactly one full batch, so a second request can only be the one to the fallback country.
    const QStringList asked = numberedIdentifiers(20);
    // The first country answers 18 of the 20 usefully: entry 4 comes with an empty version and
    // entry 11 not at all. The fallback country knows both and gives 3.0, so the version in the
    // table shows where a result came from.
    store.answer = [&](const LookupRequest& request) {
        QJsonArray results;
        for (const QString& identifier : request.bundleIdentifiers) {
            if (request.country == u"us")
                results.append(storeResult(identifier, QStringLiteral("3.0")));
            else if (identifier == asked[4])
                results.append(storeResult(identifier, QString())); // an empty version counts as missing
            else if (identifier != asked[11])
                results.append(storeResult(identifier));
        }
        return storeAnswer(results);
    };

    const QHash<QString, AppStoreUpdateMetadata> table = store.service(QStringLiteral("DE")).metadata(asked, {});

    ASSERT_EQ(store.requests.size(), 2);
    EXPECT_EQ(store.requests[0].country, QStringLiteral("de")) << "sent lower-cased";
    EXPECT_EQ(store.requests[1].country, QStringLiteral("us"));
    // Only the two open identifiers are asked again, not the whole batch.
    EXPECT_EQ(store.requests[1].bundleIdentifiers, (QStringList{asked[4], asked[11]}));
    EXPECT_EQ(table.size(), 20);
    EXPECT_EQ(table.value(asked[4]).version, QStringLiteral("3.0"));
    EXPECT_EQ(table.value(asked[0]).version, QStringLiteral("2.0"));
}

TEST(AppStoreLookup, CountriesThatDifferOnlyInLetterCaseAreAskedOnce)
{
    FakeStore store;
    // The store finds nothing, which would normally lead to the fallback; as both countries are
    // the same once lower-cased, there is no second request.
    store.answer = [](const LookupRequest&) { return storeAnswer({}); };
    const QHash<QString, AppStoreUpdateMetadata> table =
        store.service(QStringLiteral("US"), QStringLiteral("us")).metadata({QStringLiteral("com.example.a")}, {});
    EXPECT_TRUE(table.isEmpty());
    EXPECT_EQ(store.requests.size(), 1);

    EXPECT_TRUE(store.service().metadata({}, {}).isEmpty());
    EXPECT_EQ(store.requests.size(), 1) << "an empty list asks nothing";
}

TEST(AppStoreLookup, ResultsAreConvertedAndIncompleteValuesLeftOut)
{
    FakeStore store;
    // The spaces around the version are deliberate: the value is expected back untrimmed.
    QJsonObject full = storeResult(QStringLiteral("com.example.full"), QStringLiteral(" 2.0 "));
    full.insert(QStringLiteral("currentVersionReleaseDate"), QStringLiteral("2024-03-05T10:00:00Z"));
    full.insert(QStringLiteral("releaseNotes"), QStringLiteral("Fixes."));
    full.insert(QStringLiteral("fileSizeBytes"), QStringLiteral("123456"));
    full.insert(QStringLiteral("trackViewUrl"), QStringLiteral("https://apps.example.com/full"));
    // Of the four screenshots the second is dropped for not using https and the third for having
    // no host; the other two keep their order.
    full.insert(QStringLiteral("screenshotUrls"),
                QJsonArray{QStringLiteral("https://img.example.com/1.png"),
                           QStringLiteral("http://img.example.com/2.png"), QStringLiteral("https:///3.png"),
                           QStringLiteral("https://img.example.com/4.png")});
    full.insert(QStringLiteral("minimumOsVersion"), QStringLiteral("13.0"));
    full.insert(QStringLiteral("averageUserRating"), 4.5);
    QJsonObject sparse = storeResult(QStringLiteral("com.example.sparse"));
    // Each value here has an acceptable JSON type but unusable content or is null: a date with a
    // fraction of a second, a size that is not a plain number, an address without https. Such a
    // field stays unset and the entry remains.
    sparse.insert(QStringLiteral("currentVersionReleaseDate"), QStringLiteral("2024-03-05T10:00:00.5Z"));
    sparse.insert(QStringLiteral("fileSizeBytes"), QStringLiteral("12 MB"));
    sparse.insert(QStringLiteral("trackViewUrl"), QStringLiteral("http://apps.example.com/sparse"));
    sparse.insert(QStringLiteral("releaseNotes"), QJsonValue::Null);
    // Repeats the first identifier with another version, to show that a later duplicate does not
    // overwrite an earlier entry.
    const QJsonObject second = storeResult(QStringLiteral("com.example.full"), QStringLiteral("9.9"));
    store.answer = [&](const LookupRequest&) { return storeAnswer({full, sparse, second}); };

    const QHash<QString, AppStoreUpdateMetadata> table =
        store.service().metadata({QStringLiteral("com.example.full"), QStringLiteral("com.example.sparse")}, {});

    AppStoreUpdateMetadata expectedFull;
    expectedFull.bundleIdentifier = QStringLiteral("com.example.full");
    expectedFull.version = QStringLiteral(" 2.0 ");
    expectedFull.releaseDate = QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC);
    expectedFull.releaseNotes = QStringLiteral("Fixes.");
    expectedFull.downloadSize = 123456;
    expectedFull.trackViewURL = QUrl(QStringLiteral("https://apps.example.com/full"));
    expectedFull.screenshotURLs = {QUrl(QStringLiteral("https://img.example.com/1.png")),
                                   QUrl(QStringLiteral("https://img.example.com/4.png"))};
    expectedFull.minimumSystemVersion = QStringLiteral("13.0");
    EXPECT_EQ(table.value(QStringLiteral("com.example.full")), expectedFull) << "the first of two results wins";

    AppStoreUpdateMetadata expectedSparse;
    // The fields not set here keep their defaults, so the comparison also proves that none of the
    // unusable values got through.
    expectedSparse.bundleIdentifier = QStringLiteral("com.example.sparse");
    expectedSparse.version = QStringLiteral("2.0");
    EXPECT_EQ(table.value(QStringLiteral("com.example.sparse")), expectedSparse);
}

// A value of the wrong JSON type is an error, unlike the unusable strings tolerated in the test
// before: a size of 5 as a number fails the lookup, while the text 12 MB is merely left out.
// Results of an earlier, good batch are lost with it.
TEST(AppStoreLookup, AnyUnusableAnswerFailsTheWholeLookup)
{
    const auto invalid = InstalledAppUpdaterError(InstalledAppUpdaterError::Case::invalidAppStoreResponse);
    const struct {
        const char* name;
        // Either returns the body of the second answer or throws in place of the loader. The six
        // million blanks are not JSON, so expecting the invalid-response error for them shows that
        // the size is judged before decoding.
        std::function<QByteArray()> secondBatch;
        bool decoding; // else the invalid-response error
    } cases[] = {
        {"status 404", [&]() -> QByteArray { throw invalid; }, false},
        {"6,000,000 bytes", [] { return QByteArray(6'000'000, ' '); }, false},
        {"not JSON", [] { return QByteArrayLiteral("<html>"); }, true},
        {"no results", [] { return QByteArrayLiteral("{\"resultCount\":0}"); }, true},
        {"a list at the top", [] { return QByteArrayLiteral("[]"); }, true},
        {"no version", [] { return QByteArrayLiteral("{\"results\":[{\"bundleId\":\"a.b\"}]}"); }, true},
        {"a number for the size",
         [] {
             return QByteArrayLiteral("{\"results\":[{\"bundleId\":\"a.b\",\"version\":\"1\",\"fileSizeBytes\":5}]}");
         },
         true},
        {"a null screenshot",
         [] {
             return QByteArrayLiteral(
                 "{\"results\":[{\"bundleId\":\"a.b\",\"version\":\"1\",\"screenshotUrls\":[null]}]}");
         },
         true},
    };
    for (const auto& example : cases) {
        FakeStore store;
        store.answer = [&](const LookupRequest& request) {
            // The first batch of 20 gets a usable answer; the fault comes with the remaining 5 of
            // the 25 identifiers.
            if (store.requests.size() == 1)
                return storeAnswer({storeResult(request.bundleIdentifiers.first())});
            return example.secondBatch();
        };
        // The storefront equals the fallback, so the 19 identifiers left unanswered in the first
        // batch cannot cause a further request and the count below stays at 2.
        const URLSessionAppStoreUpdateMetadataService service = store.service(QStringLiteral("us"));
        if (example.decoding) {
            EXPECT_THROW(service.metadata(numberedIdentifiers(25), {}), AppStoreLookupDecodingError) << example.name;
        } else {
            // Caught by hand because the error's value is compared, not just its type.
            try {
                service.metadata(numberedIdentifiers(25), {});
                ADD_FAILURE() << example.name << ": no error";
            } catch (const InstalledAppUpdaterError& error) {
                EXPECT_EQ(error, invalid) << example.name;
            }
        }
        EXPECT_EQ(store.requests.size(), 2) << example.name;
    }
}

TEST(AppStoreLookup, NoIdentifierCanAddToOrSplitTheQuery)
{
    // The identifiers carry the characters that have a meaning in a query: an ampersand, an equals
    // sign, a hash, a comma and a plus.
    const QUrl url = URLSessionAppStoreUpdateMetadataService::lookupURL(
        {QStringLiteral("com.a&country=zz#x"), QStringLiteral("com.b,c"), QStringLiteral("com.c+d")},
        QStringLiteral("GB"));
    const QUrlQuery query(url);
    // Three items are the identifiers, the entity and the country; a fourth would mean that the
    // ampersand had started a parameter of its own.
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 3);
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("country")), QStringList{QStringLiteral("gb")});
    EXPECT_EQ(url.fragment(), QString());
    // Commas between identifiers stay bare while the one inside an identifier is escaped, which
    // keeps the two apart. The plus is escaped too, as many servers read a bare one as a space.
    EXPECT_EQ(url.toString(QUrl::FullyEncoded),
              QStringLiteral("https://itunes.apple.com/lookup?bundleId=com.a%26country%3Dzz%23x,com.b%2Cc,com.c%2Bd"
                             "&entity=macSoftware&country=gb"));
}

} // namespace
} // namespace corvane
