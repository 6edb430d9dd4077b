#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>
#include <utility>

class QJsonObject;

namespace corvane {

// The value forms of the stored JSON records: dates as seconds since 2001-01-01T00:00:00Z
// (a fractional number), UUIDs as upper-case text without braces, bytes as Base64 text.
// An absent optional encodes to an undefined QJsonValue, which the writers leave out.

QJsonValue encodeDate(const QDateTime& date);
QJsonValue encodeDate(const std::optional<QDateTime>& date);
std::optional<QDateTime> decodeDate(const QJsonValue& value);

QJsonValue encodeUuid(const QUuid& uuid);
QJsonValue encodeUuid(const std::optional<QUuid>& uuid);
std::optional<QUuid> decodeUuid(const QJsonValue& value);

QJsonValue encodeData(const QByteArray& data);
QJsonValue encodeData(const std::optional<QByteArray>& data);
// Strict Base64: any character outside the alphabet makes the value unreadable.
std::optional<QByteArray> decodeData(const QJsonValue& value);

// Typed reads that refuse another JSON type instead of converting it.
std::optional<qint64> decodeInt64(const QJsonValue& value); // whole numbers only
std::optional<double> decodeDouble(const QJsonValue& value);
std::optional<bool> decodeBool(const QJsonValue& value);
std::optional<QString> decodeString(const QJsonValue& value);

// Puts the value into the object unless it is undefined (an absent optional).
void insertIfDefined(QJsonObject& object, const QString& key, const QJsonValue& value);

// The compact text of one JSON value, exactly as QJsonDocument::Compact writes it.
QByteArray compactJson(const QJsonValue& value);

class OrderedJsonArray;

// A JSON object that keeps its members in insertion order (QJsonObject sorts them), written as
// compact text in the same form as QJsonDocument::Compact.
class OrderedJsonObject {
public:
    // An undefined value is left out; inserting a key again replaces its value in place.
    OrderedJsonObject& insert(const QString& key, const QJsonValue& value);
    OrderedJsonObject& insert(const QString& key, const OrderedJsonObject& value);
    OrderedJsonObject& insert(const QString& key, const OrderedJsonArray& value);

    QStringList keys() const;
    qsizetype size() const { return members_.size(); }
    bool isEmpty() const { return members_.isEmpty(); }

    QByteArray toJson() const;

private:
    void insertText(const QString& key, QByteArray text);

    QList<std::pair<QString, QByteArray>> members_;
};

class OrderedJsonArray {
public:
    // An undefined value is left out.
    OrderedJsonArray& append(const QJsonValue& value);
    OrderedJsonArray& append(const OrderedJsonObject& value);
    OrderedJsonArray& append(const OrderedJsonArray& value);

    qsizetype size() const { return elements_.size(); }
    bool isEmpty() const { return elements_.isEmpty(); }

    QByteArray toJson() const;

private:
    QList<QByteArray> elements_;
};

} // namespace corvane
