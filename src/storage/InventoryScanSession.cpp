/*
 * Converts a scan session to its stored JSON object and back, and compares two sessions. Both
 * directions use the same key names, so a key renamed in one must be renamed in the other. Writing
 * checks the dates before it builds the object; reading takes the values through
 * InventoryJsonReader, which throws at the first key that does not fit.
 */
#include "storage/InventoryScanSession.h"

#include "platform/foundation/JsonCoding.h"
#include "storage/InventoryJsonReader.h"
#include "storage/InventoryTextComparison.h"

namespace corvane {

namespace {

const QString sessionTypeName = QStringLiteral("InventoryScanSession");

} // namespace

// Dates compare as instants, so the same moment in two time zones is equal. The display name
// compares by canonical equivalence, so a different Unicode spelling of it does not make two
// sessions differ.
bool InventoryScanSession::operator==(const InventoryScanSession& other) const
{
    return id == other.id && authorizedRootIdentifier == other.authorizedRootIdentifier
        && canonicallyEqual(rootDisplayName, other.rootDisplayName) && startedAt == other.startedAt
        && completedAt == other.completedAt && status == other.status && scannedItemCount == other.scannedItemCount
        && inaccessibleItemCount == other.inaccessibleItemCount;
}

QByteArray InventoryScanSession::toJson() const
{
    requireValidDateForJson(startedAt, sessionTypeName, QStringLiteral("startedAt"));
    // A running session has no completedAt and passes this check.
    requireValidDateForJson(completedAt, sessionTypeName, QStringLiteral("completedAt"));

    OrderedJsonObject object;
    object.insert(QStringLiteral("id"), encodeUuid(id))
        .insert(QStringLiteral("authorizedRootIdentifier"), encodeUuid(authorizedRootIdentifier))
        .insert(QStringLiteral("rootDisplayName"), rootDisplayName)
        .insert(QStringLiteral("startedAt"), encodeDate(startedAt))
        .insert(QStringLiteral("completedAt"), encodeDate(completedAt))
        .insert(QStringLiteral("status"), toString(status))
        .insert(QStringLiteral("scannedItemCount"), scannedItemCount)
        .insert(QStringLiteral("inaccessibleItemCount"), inaccessibleItemCount);
    return object.toJson();
}

InventoryScanSession InventoryScanSession::fromJson(const QByteArray& payload)
{
    const InventoryJsonReader reader(payload, sessionTypeName);
    InventoryScanSession session;
    session.id = reader.uuid(QStringLiteral("id"));
    session.authorizedRootIdentifier = reader.uuid(QStringLiteral("authorizedRootIdentifier"));
    session.rootDisplayName = reader.string(QStringLiteral("rootDisplayName"));
    session.startedAt = reader.date(QStringLiteral("startedAt"));
    // Missing or null completedAt leaves the field empty, while startedAt is required.
    session.completedAt = reader.optionalDate(QStringLiteral("completedAt"));
    const QString statusText = reader.string(QStringLiteral("status"));
    const auto status = inventoryScanStatusFromString(statusText);
    // The reader only knows that the status is text; whether it names a status is decided here,
    // with the same exception type as other decoding failures.
    if (!status)
        reader.fail(QStringLiteral("\"%1\" is not a scan status").arg(statusText));
    session.status = *status;
    session.scannedItemCount = reader.int64(QStringLiteral("scannedItemCount"));
    session.inaccessibleItemCount = reader.int64(QStringLiteral("inaccessibleItemCount"));
    return session;
}

} // namespace corvane
