/*
 * Looks up App Store metadata for a set of bundle identifiers. metadata() sorts and deduplicates
 * them, cuts them into batches and sends each through lookup(), which builds the address, calls
 * the loader and decodes the answer. Identifiers the first country leaves open go to the fallback
 * country before the next batch starts. Results gather in one table keyed by bundle identifier;
 * stops and failures leave as exceptions, so a partly filled table is never returned.
 */
#include "tools/updates/URLSessionAppStoreUpdateMetadataService.h"

#include "platform/concurrency/StopToken.h"
#include "tools/updates/AppStoreLookupResponse.h"
#include "tools/updates/InstalledAppUpdateCheckSettings.h"
#include "tools/updates/InstalledAppUpdaterError.h"

#include <QLocale>

#include <algorithm>

namespace corvane {

namespace {

const QString appStoreLookupEndpoint = QStringLiteral("https://itunes.apple.com/lookup");

bool precedesInCodePointOrder(const QString& first, const QString& second)
{
    // Plain QString order compares UTF-16 units, which puts characters above the surrogates
    // before those encoded with them.
    const QList<uint> firstPoints = first.toUcs4();
    const QList<uint> secondPoints = second.toUcs4();
    return std::lexicographical_compare(firstPoints.cbegin(), firstPoints.cend(), secondPoints.cbegin(),
                                        secondPoints.cend());
}

QByteArray encodedLookupValue(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}

} // namespace

URLSessionAppStoreUpdateMetadataService::URLSessionAppStoreUpdateMetadataService(QString storefront,
                                                                                 QString fallbackStorefront,
                                                                                 UpdateMetadataDataLoader dataLoader)
    : storefront(std::move(storefront))
    , fallbackStorefront(std::move(fallbackStorefront))
    , dataLoader(std::move(dataLoader))
{
}

URLSessionAppStoreUpdateMetadataService URLSessionAppStoreUpdateMetadataService::current()
{
    return URLSessionAppStoreUpdateMetadataService(appStoreStorefront(QLocale()), QStringLiteral("us"));
}

QHash<QString, AppStoreUpdateMetadata>
URLSessionAppStoreUpdateMetadataService::metadata(const QStringList& bundleIdentifiers, std::stop_token stop) const
{
    QStringList identifiers = bundleIdentifiers;
    std::sort(identifiers.begin(), identifiers.end(), precedesInCodePointOrder);
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    identifiers.erase(std::unique(identifiers.begin(), identifiers.end()), identifiers.end());

    // Case is ignored because lookupURL sends the country lower-cased: "US" and "us" would be the
    // same request twice.
    const bool hasFallback = storefront.compare(fallbackStorefront, Qt::CaseInsensitive) != 0;
    QHash<QString, AppStoreUpdateMetadata> table;
    // 45 identifiers give batches starting at 0, 20 and 40; mid() cuts the last one to the 5 that
    // remain.
    for (qsizetype start = 0; start < identifiers.size(); start += batchSize) {
        const QStringList batch = identifiers.mid(start, batchSize);
        table.insert(lookup(batch, storefront, stop));
        if (!hasFallback)
            continue;
        QStringList missing;
        for (const QString& identifier : batch) {
            // The key is the identifier the answer carried, so a result that was dropped or came
            // back under another spelling counts as missing too.
            if (!table.contains(identifier))
                missing.append(identifier);
        }
        if (!missing.isEmpty())
            table.insert(lookup(missing, fallbackStorefront, stop));
    }
    // An identifier that neither country answered is simply absent.
    return table;
}

QHash<QString, AppStoreUpdateMetadata>
URLSessionAppStoreUpdateMetadataService::lookup(const QStringList& bundleIdentifiers, const QString& country,
                                                std::stop_token stop) const
{
    const QUrl url = lookupURL(bundleIdentifiers, country);
    if (!url.isValid())
        throw InstalledAppUpdaterError(InstalledAppUpdaterError::Case::invalidAppStoreResponse);
    // Checked before each request, so a stop between two batches sends nothing more.
    throwIfStopped(stop);
    const QByteArray body = dataLoader(url, stop);
    // A loader of its own may have read more than the default one allows.
    if (body.size() > maximumUpdateMetadataBytes)
        throw InstalledAppUpdaterError(InstalledAppUpdaterError::Case::invalidAppStoreResponse);

    QHash<QString, AppStoreUpdateMetadata> table;
    for (const AppStoreLookupResponse::Result& result : AppStoreLookupResponse::decode(body).results) {
        std::optional<AppStoreUpdateMetadata> metadata = AppStoreUpdateMetadata::fromLookupResult(result);
        // insert() would replace an earlier entry; the check keeps the first.
        if (metadata && !table.contains(metadata->bundleIdentifier))
            table.insert(metadata->bundleIdentifier, std::move(*metadata));
    }
    return table;
}

QUrl URLSessionAppStoreUpdateMetadataService::lookupURL(const QStringList& bundleIdentifiers, const QString& country)
{
    QByteArrayList identifiers;
    identifiers.reserve(bundleIdentifiers.size());
    for (const QString& identifier : bundleIdentifiers)
        identifiers.append(encodedLookupValue(identifier));
    // A comma inside an identifier is already %2C, so the literal commas only separate: "com.a.b"
    // and "x,y" for "US" give bundleId=com.a.b,x%2Cy&entity=macSoftware&country=us.
    const QByteArray query =
        "bundleId=" + identifiers.join(',') + "&entity=macSoftware&country=" + encodedLookupValue(country.toLower());
    QUrl url(appStoreLookupEndpoint);
    // The query is already percent-encoded. Strict mode does not repair it, and a malformed one
    // leaves the URL invalid, which lookup() refuses.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

UpdateMetadataDownload URLSessionAppStoreUpdateMetadataService::lookupDownload(const QUrl& url)
{
    return {url, std::chrono::seconds(60), {}, InstalledAppUpdaterError::Case::invalidAppStoreResponse};
}

QByteArray URLSessionAppStoreUpdateMetadataService::defaultDataLoader(const QUrl& url, std::stop_token stop)
{
    return downloadUpdateMetadata(lookupDownload(url), std::move(stop));
}

} // namespace corvane
