/*
 * Parses a payload once into a JSON object and then hands out single values by key, checked for
 * presence and type. The getters share one pattern: isAbsent() tells missing or null keys apart
 * from wrong ones, a decode function converts the value, and fail() turns a refusal into an
 * exception that carries the type name. The two free functions guard the opposite direction,
 * before a value is written.
 */
#include "storage/InventoryJsonReader.h"

#include "platform/foundation/JsonCoding.h"
#include "storage/InventoryCodingError.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <utility>

namespace corvane {

// typeName_ is set before parsing because fail() puts it into the exception. A payload such as
// [1,2] parses without error but is an array, so the second check refuses it.
InventoryJsonReader::InventoryJsonReader(const QByteArray& payload, QString typeName)
    : typeName_(std::move(typeName))
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        fail(QStringLiteral("the JSON is malformed (%1)").arg(parseError.errorString()));
    if (!document.isObject())
        fail(QStringLiteral("the JSON is not an object"));
    object_ = document.object();
}

// Never returns, which is why the getters can dereference their optional right after a failed
// check.
void InventoryJsonReader::fail(const QString& detail) const
{
    throw InventoryCodingError(InventoryCodingError::Direction::decoding, typeName_, detail);
}

// value() gives undefined for a key that is not there, so both forms of absence end up here. An
// empty text is present.
bool InventoryJsonReader::isAbsent(const QString& key) const
{
    const QJsonValue value = object_.value(key);
    return value.isUndefined() || value.isNull();
}

QString InventoryJsonReader::string(const QString& key) const
{
    if (isAbsent(key))
        fail(QStringLiteral("the key \"%1\" is missing").arg(key));
    // The key is known to be present, so optionalString() either returns a value or throws.
    auto value = optionalString(key);
    return *value;
}

// Only absence gives nullopt; a present value that decodeString() refuses throws instead of
// passing as absent.
std::optional<QString> InventoryJsonReader::optionalString(const QString& key) const
{
    if (isAbsent(key))
        return std::nullopt;
    auto value = decodeString(object_.value(key));
    if (!value)
        fail(QStringLiteral("the value of \"%1\" is not text").arg(key));
    return value;
}

QUuid InventoryJsonReader::uuid(const QString& key) const
{
    if (isAbsent(key))
        fail(QStringLiteral("the key \"%1\" is missing").arg(key));
    auto value = decodeUuid(object_.value(key));
    if (!value)
        fail(QStringLiteral("the value of \"%1\" is not a UUID").arg(key));
    return *value;
}

qint64 InventoryJsonReader::int64(const QString& key) const
{
    if (isAbsent(key))
        fail(QStringLiteral("the key \"%1\" is missing").arg(key));
    auto value = decodeInt64(object_.value(key));
    if (!value)
        fail(QStringLiteral("the value of \"%1\" is not a 64-bit integer").arg(key));
    return *value;
}

double InventoryJsonReader::number(const QString& key) const
{
    if (isAbsent(key))
        fail(QStringLiteral("the key \"%1\" is missing").arg(key));
    auto value = decodeDouble(object_.value(key));
    if (!value)
        fail(QStringLiteral("the value of \"%1\" is not a number").arg(key));
    return *value;
}

QDateTime InventoryJsonReader::date(const QString& key) const
{
    if (isAbsent(key))
        fail(QStringLiteral("the key \"%1\" is missing").arg(key));
    // With absence ruled out above, optionalDate() cannot return an empty optional here.
    return *optionalDate(key);
}

std::optional<QDateTime> InventoryJsonReader::optionalDate(const QString& key) const
{
    if (isAbsent(key))
        return std::nullopt;
    auto value = decodeDate(object_.value(key));
    if (!value)
        fail(QStringLiteral("the value of \"%1\" is not a date").arg(key));
    return value;
}

// JSON has no spelling for NaN or the infinities, so they are refused before writing.
void requireFiniteForJson(double value, const QString& typeName, const QString& key)
{
    if (!std::isfinite(value)) {
        throw InventoryCodingError(InventoryCodingError::Direction::encoding, typeName,
                                   QStringLiteral("the value of \"%1\" is not a finite number").arg(key));
    }
}

// An absent date passes, since absence is a legal state. A plain QDateTime converts to a present
// optional, so required dates can use the same check.
void requireValidDateForJson(const std::optional<QDateTime>& date, const QString& typeName, const QString& key)
{
    if (date && !date->isValid()) {
        throw InventoryCodingError(InventoryCodingError::Direction::encoding, typeName,
                                   QStringLiteral("the value of \"%1\" is not a valid date").arg(key));
    }
}

} // namespace corvane
