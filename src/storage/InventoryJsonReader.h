#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// Reads the keyed JSON form of one stored inventory value. A required key that is missing or
// null, or a value of the wrong JSON type, throws InventoryCodingError naming the key; an
// optional key that is missing or null reads as absent. Unknown keys are never looked at.
class InventoryJsonReader {
public:
    // Parses the payload; anything but a JSON object throws.
    InventoryJsonReader(const QByteArray& payload, QString typeName);

    QString string(const QString& key) const;
    std::optional<QString> optionalString(const QString& key) const;
    QUuid uuid(const QString& key) const;
    qint64 int64(const QString& key) const;
    double number(const QString& key) const;
    QDateTime date(const QString& key) const;
    std::optional<QDateTime> optionalDate(const QString& key) const;

    [[noreturn]] void fail(const QString& detail) const;

private:
    bool isAbsent(const QString& key) const;

    QJsonObject object_;
    QString typeName_;
};

// Throws InventoryCodingError (encoding) unless the number can be written as JSON.
void requireFiniteForJson(double value, const QString& typeName, const QString& key);
// Throws InventoryCodingError (encoding) for a present date that is not a valid instant, which
// would otherwise vanish from the payload.
void requireValidDateForJson(const std::optional<QDateTime>& date, const QString& typeName, const QString& key);

} // namespace corvane
