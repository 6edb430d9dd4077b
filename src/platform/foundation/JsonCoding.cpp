/*
 * Encodes dates, UUIDs and bytes as JSON values and reads them back, giving no value for a wrong
 * JSON type or a malformed text. Absence travels as an undefined value, which the insert and
 * append methods drop. The ordered writers hold finished compact text instead of values: a member
 * or element is rendered when it is added, and toJson only joins the pieces.
 */
#include "platform/foundation/JsonCoding.h"

#include "platform/foundation/ReferenceDate.h"
#include "platform/foundation/UuidText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace corvane {

namespace {

// Beyond this many seconds from the reference date a number is no date anyone stored.
constexpr double largestDateOffsetSeconds = 1e13;

} // namespace

// An invalid date is treated like an absent one. 2001-01-01T00:00:01.500Z becomes 1.5, and dates
// before 2001 become negative numbers.
QJsonValue encodeDate(const QDateTime& date)
{
    if (!date.isValid())
        return QJsonValue(QJsonValue::Undefined);
    const qint64 milliseconds = date.toMSecsSinceEpoch() - referenceDateMilliseconds;
    return QJsonValue(static_cast<double>(milliseconds) / 1000.0);
}

QJsonValue encodeDate(const std::optional<QDateTime>& date)
{
    return date ? encodeDate(*date) : QJsonValue(QJsonValue::Undefined);
}

std::optional<QDateTime> decodeDate(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double seconds = value.toDouble();
    // The bound also keeps the arithmetic below within 64 bits: 1e13 seconds are 1e16
    // milliseconds, and qint64 reaches about 9.2e18.
    if (!std::isfinite(seconds) || std::fabs(seconds) > largestDateOffsetSeconds)
        return std::nullopt;
    // Rounds because a decimal fraction is seldom exact in a double: 1.005 * 1000.0 gives
    // 1004.9999999999999, which truncation would turn into 1004.
    const qint64 milliseconds = std::llround(seconds * 1000.0) + referenceDateMilliseconds;
    return QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC);
}

QJsonValue encodeUuid(const QUuid& uuid)
{
    return QJsonValue(uuidText(uuid));
}

QJsonValue encodeUuid(const std::optional<QUuid>& uuid)
{
    return uuid ? encodeUuid(*uuid) : QJsonValue(QJsonValue::Undefined);
}

std::optional<QUuid> decodeUuid(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return uuidFromText(value.toString());
}

QJsonValue encodeData(const QByteArray& data)
{
    return QJsonValue(QString::fromLatin1(data.toBase64()));
}

QJsonValue encodeData(const std::optional<QByteArray>& data)
{
    return data ? encodeData(*data) : QJsonValue(QJsonValue::Undefined);
}

std::optional<QByteArray> decodeData(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // toLatin1 has no defined result for characters outside Latin-1, so they are refused before
    // the conversion, not left to the Base64 decoder.
    for (const QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
    }
    auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return std::move(decoded.decoded);
}

std::optional<qint64> decodeInt64(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    // toInteger gives its default for a fraction or an out-of-range number; two different
    // defaults tell that apart from a stored value equal to either of them.
    const qint64 first = value.toInteger(0);
    // For 1.5 the two calls give 0 and 1, so it is refused; a stored 0 gives 0 twice and a stored
    // 1 gives 1 twice.
    const qint64 second = value.toInteger(1);
    if (first != second)
        return std::nullopt;
    return first;
}

std::optional<double> decodeDouble(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    return value.toDouble();
}

std::optional<bool> decodeBool(const QJsonValue& value)
{
    if (!value.isBool())
        return std::nullopt;
    return value.toBool();
}

std::optional<QString> decodeString(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

void insertIfDefined(QJsonObject& object, const QString& key, const QJsonValue& value)
{
    if (!value.isUndefined())
        object.insert(key, value);
}

QByteArray compactJson(const QJsonValue& value)
{
    // Qt writes only documents; wrapping in a one-element array and stripping the brackets
    // gives the value in exactly the document writer's form.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // "[42]" has 4 bytes, so 2 are taken from position 1.
    return wrapped.mid(1, wrapped.size() - 2);
}

OrderedJsonObject& OrderedJsonObject::insert(const QString& key, const QJsonValue& value)
{
    // An undefined value under a key already present leaves the earlier value standing; it does
    // not remove the member.
    if (!value.isUndefined())
        insertText(key, compactJson(value));
    return *this;
}

OrderedJsonObject& OrderedJsonObject::insert(const QString& key, const OrderedJsonObject& value)
{
    // The nested object is rendered now, so members added to it afterwards do not appear here.
    // Finish it before inserting it.
    insertText(key, value.toJson());
    return *this;
}

OrderedJsonObject& OrderedJsonObject::insert(const QString& key, const OrderedJsonArray& value)
{
    insertText(key, value.toJson());
    return *this;
}

void OrderedJsonObject::insertText(const QString& key, QByteArray text)
{
    // A linear search keeps the order and the keys unique, at a cost that grows with the member
    // count on each insert.
    for (auto& member : members_) {
        if (member.first == key) {
            member.second = std::move(text);
            return;
        }
    }
    members_.emplaceBack(key, std::move(text));
}

QStringList OrderedJsonObject::keys() const
{
    QStringList result;
    result.reserve(members_.size());
    for (const auto& member : members_)
        result << member.first;
    return result;
}

QByteArray OrderedJsonObject::toJson() const
{
    QByteArray out("{");
    bool first = true;
    for (const auto& [key, text] : members_) {
        if (!first)
            out += ',';
        first = false;
        // The key goes through the JSON writer too, which adds its quotes and escapes any quote or
        // backslash in it.
        out += compactJson(QJsonValue(key));
        out += ':';
        out += text;
    }
    out += '}';
    return out;
}

OrderedJsonArray& OrderedJsonArray::append(const QJsonValue& value)
{
    if (!value.isUndefined())
        elements_ << compactJson(value);
    return *this;
}

OrderedJsonArray& OrderedJsonArray::append(const OrderedJsonObject& value)
{
    elements_ << value.toJson();
    return *this;
}

OrderedJsonArray& OrderedJsonArray::append(const OrderedJsonArray& value)
{
    // Takes a snapshot, so an array may even be appended to itself: [1] becomes [1,[1]].
    elements_ << value.toJson();
    return *this;
}

QByteArray OrderedJsonArray::toJson() const
{
    QByteArray out("[");
    for (qsizetype i = 0; i < elements_.size(); ++i) {
        if (i > 0)
            out += ',';
        out += elements_[i];
    }
    out += ']';
    return out;
}

} // namespace corvane
