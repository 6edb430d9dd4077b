#include "tools/photos/SimilarPhotoIgnoreRule.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace corvane {

QByteArray encodeSimilarPhotoIgnoreRules(const std::vector<SimilarPhotoIgnoreRule>& rules)
{
    QJsonArray array;
    for (const SimilarPhotoIgnoreRule& rule : rules)
        array.append(rule.toJson());
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<std::vector<SimilarPhotoIgnoreRule>> decodeSimilarPhotoIgnoreRules(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    std::vector<SimilarPhotoIgnoreRule> rules;
    const QJsonArray array = document.array();
    rules.reserve(size_t(array.size()));
    for (const QJsonValue& value : array) {
        std::optional<SimilarPhotoIgnoreRule> rule = SimilarPhotoIgnoreRule::fromJson(value);
        if (!rule)
            return std::nullopt;
        rules.push_back(std::move(*rule));
    }
    return rules;
}

} // namespace corvane
