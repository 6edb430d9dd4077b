#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

class QJsonObject;
class QJsonValue;

namespace corvane {

// One reason why a file counts as a screenshot. Two of the cases carry text (the capture type,
// the producing program), compared exactly: producers that differ only in letter case are two
// reasons.
class ScreenshotEvidence {
public:
    // In declaration order; the first three are strong evidence.
    enum class Kind : std::uint8_t {
        spotlightScreenCapture,
        spotlightCaptureType, // payload: the normalised capture type
        imageProducer, // payload: the producer as the file stores it
        configuredCaptureLocation,
        configuredNamePrefix,
        recognizedScreenshotName,
        timestampShapedName,
    };

    static ScreenshotEvidence spotlightScreenCapture() { return ScreenshotEvidence(Kind::spotlightScreenCapture); }
    static ScreenshotEvidence spotlightCaptureType(const QString& captureType)
    {
        return ScreenshotEvidence(Kind::spotlightCaptureType, captureType);
    }
    static ScreenshotEvidence imageProducer(const QString& producer)
    {
        return ScreenshotEvidence(Kind::imageProducer, producer);
    }
    static ScreenshotEvidence configuredCaptureLocation()
    {
        return ScreenshotEvidence(Kind::configuredCaptureLocation);
    }
    static ScreenshotEvidence configuredNamePrefix() { return ScreenshotEvidence(Kind::configuredNamePrefix); }
    static ScreenshotEvidence recognizedScreenshotName() { return ScreenshotEvidence(Kind::recognizedScreenshotName); }
    static ScreenshotEvidence timestampShapedName() { return ScreenshotEvidence(Kind::timestampShapedName); }

    Kind kind() const { return kind_; }
    // The text of the two cases that carry one; empty for the others.
    const QString& payload() const { return payload_; }
    bool isStrong() const;

    // The sentence shown for it: "Created by " and the producer, "macOS capture type: " and the
    // type, or a fixed text.
    QString label() const;

    // A one-key object named for the case, holding an empty object, or the text under "_0".
    QJsonObject toJson() const;
    // None unless the value has exactly that shape.
    static std::optional<ScreenshotEvidence> fromJson(const QJsonValue& value);

    bool operator==(const ScreenshotEvidence&) const = default;

private:
    explicit ScreenshotEvidence(Kind kind, QString payload = {})
        : kind_(kind)
        , payload_(std::move(payload))
    {
    }

    Kind kind_;
    QString payload_;
};

std::size_t qHash(const ScreenshotEvidence& evidence, std::size_t seed = 0);

} // namespace corvane
