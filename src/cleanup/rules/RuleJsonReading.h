#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::rule_json {

// Reads of one member of a coded rule; each throws CleanupRuleCodingError naming the key.
QJsonObject object(const QJsonValue& value, const QString& what);
QJsonValue required(const QJsonObject& object, const QString& key);
QString string(const QJsonObject& object, const QString& key);
qint64 integer(const QJsonObject& object, const QString& key);
std::optional<qint64> optionalInteger(const QJsonObject& object, const QString& key);
QStringList strings(const QJsonObject& object, const QString& key);
std::optional<QStringList> optionalStrings(const QJsonObject& object, const QString& key);

} // namespace corvane::rule_json
