/*
 * Turns the JSON printed by either speed tool into a SpeedTestResult. Both public parsers go
 * through parseSpeedTestSpeeds with their own key names, so they share its checks and its
 * conversion to megabits. The parsed object comes back through an out parameter, which lets
 * parseNetworkQualityOutput read one more member without parsing twice.
 */
#include "tools/status/SpeedTestOutput.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace corvane {

namespace {

// A speed in bits per second as megabits; none when the member is missing, not a number or
// below zero (no tool measures a negative speed, so the output is not what we think it is).
std::optional<double> speedTestMegabits(const QJsonObject& object, QLatin1String key)
{
    // A missing key yields an undefined value, which isDouble() refuses just as it refuses a
    // number written as a string.
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return std::nullopt;
    const double bits = value.toDouble();
    if (!std::isfinite(bits) || bits < 0)
        return std::nullopt;
    return bits / 1'000'000;
}

// `object` is filled once the text parses as a JSON object, even if the speeds are then refused,
// so it is set whenever a result is returned.
std::optional<SpeedTestResult> parseSpeedTestSpeeds(const QByteArray& output, QLatin1String downloadKey,
                                                    QLatin1String uploadKey, std::optional<QJsonObject>& object)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    object = document.object();
    const std::optional<double> download = speedTestMegabits(*object, downloadKey);
    const std::optional<double> upload = speedTestMegabits(*object, uploadKey);
    // One direction may be 0 but not both: 0 down with 5 up passes, 0 with 0 gives none.
    if (!download || !upload || !(*download > 0 || *upload > 0))
        return std::nullopt;
    return SpeedTestResult{*download, *upload, std::nullopt};
}

} // namespace

std::optional<SpeedTestResult> parseNetworkQualityOutput(const QByteArray& output)
{
    std::optional<QJsonObject> object;
    std::optional<SpeedTestResult> result =
        parseSpeedTestSpeeds(output, QLatin1String("dl_throughput"), QLatin1String("ul_throughput"), object);
    if (!result)
        return std::nullopt;
    const QJsonValue responsiveness = object->value(QLatin1String("responsiveness"));
    if (responsiveness.isDouble()) {
        const double rounded = std::round(responsiveness.toDouble());
        // Converting a double outside int's range is undefined behaviour, so such a figure is
        // dropped while the speeds are kept.
        if (rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max())
            result->responsiveness = int(rounded);
    }
    return result;
}

std::optional<SpeedTestResult> parseSpeedtestCliOutput(const QByteArray& output)
{
    std::optional<QJsonObject> object;
    return parseSpeedTestSpeeds(output, QLatin1String("download"), QLatin1String("upload"), object);
}

} // namespace corvane
