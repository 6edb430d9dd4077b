/*
 * Decodes the body of a lookup answer strictly into plain values. decode() checks the outer shape
 * first, then walks the results and reads each key through a helper that fits its kind: required
 * text, optional text or optional list of texts. The first problem found throws, so a caller gets
 * either the whole answer or none of it. Whether the texts make sense as dates, sizes or addresses
 * is not judged here.
 */
#include "tools/updates/AppStoreLookupResponse.h"

#include "tools/updates/AppStoreLookupDecodingError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace corvane {

namespace {

// Returns the error rather than throwing it, so that the throw stays visible where the check
// fails. The index counts from zero: the second result is "result 1".
AppStoreLookupDecodingError wrongLookupType(const QString& key, int index)
{
    return AppStoreLookupDecodingError(
        QStringLiteral("result %1 holds a value of the wrong type for “%2”").arg(index).arg(key));
}

// An empty text passes, since only its presence and JSON type are checked;
// AppStoreUpdateMetadata::fromLookupResult() turns empty ones away later.
QString requiredLookupText(const QJsonObject& object, const QString& key, int index)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        throw AppStoreLookupDecodingError(QStringLiteral("result %1 has no “%2”").arg(index).arg(key));
    if (!value.isString())
        throw wrongLookupType(key, index);
    return value.toString();
}

// Absent and null both give none, but a present value of another type still throws: a size sent as
// the number 1024 instead of the text "1024" fails the whole answer.
std::optional<QString> optionalLookupText(const QJsonObject& object, const QString& key, int index)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw wrongLookupType(key, index);
    return value.toString();
}

// An empty array gives an empty list, which is not the same as none.
std::optional<QStringList> optionalLookupTexts(const QJsonObject& object, const QString& key, int index)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray())
        throw wrongLookupType(key, index);
    QStringList texts;
    for (const QJsonValue element : value.toArray()) {
        // One element that is not a text rejects the list and with it the answer; it is not
        // skipped.
        if (!element.isString())
            throw wrongLookupType(key, index);
        texts.append(element.toString());
    }
    return texts;
}

} // namespace

AppStoreLookupResponse AppStoreLookupResponse::decode(const QByteArray& body)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // Syntax is checked before shape, because a failed parse also yields a document that is not an
    // object and would be reported as the wrong problem.
    if (parseError.error != QJsonParseError::NoError)
        throw AppStoreLookupDecodingError(QStringLiteral("it is not JSON (%1)").arg(parseError.errorString()));
    if (!document.isObject())
        throw AppStoreLookupDecodingError(QStringLiteral("it is not a JSON object"));
    const QJsonValue results = document.object().value(QLatin1StringView("results"));
    if (results.isUndefined() || results.isNull())
        throw AppStoreLookupDecodingError(QStringLiteral("it has no “results”"));
    if (!results.isArray())
        throw AppStoreLookupDecodingError(QStringLiteral("its “results” are not a list"));

    // An empty "results" list is valid and gives a response without results.
    AppStoreLookupResponse response;
    int index = 0;
    for (const QJsonValue element : results.toArray()) {
        if (!element.isObject())
            throw AppStoreLookupDecodingError(QStringLiteral("result %1 is not an object").arg(index));
        const QJsonObject object = element.toObject();
        Result result;
        result.bundleId = requiredLookupText(object, QStringLiteral("bundleId"), index);
        result.version = requiredLookupText(object, QStringLiteral("version"), index);
        result.currentVersionReleaseDate =
            optionalLookupText(object, QStringLiteral("currentVersionReleaseDate"), index);
        result.releaseNotes = optionalLookupText(object, QStringLiteral("releaseNotes"), index);
        result.fileSizeBytes = optionalLookupText(object, QStringLiteral("fileSizeBytes"), index);
        result.trackViewUrl = optionalLookupText(object, QStringLiteral("trackViewUrl"), index);
        result.screenshotUrls = optionalLookupTexts(object, QStringLiteral("screenshotUrls"), index);
        result.minimumOsVersion = optionalLookupText(object, QStringLiteral("minimumOsVersion"), index);
        response.results.append(std::move(result));
        // Reached only after a result was read in full, so the index in an error names the
        // position in the JSON list.
        ++index;
    }
    return response;
}

} // namespace corvane
