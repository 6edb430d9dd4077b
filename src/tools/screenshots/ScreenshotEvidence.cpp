/*
 * Gives each reason its shown label, its JSON form and its hash. Two tables indexed by kind supply
 * the JSON key and the label, and one test for a payload decides in all conversions whether the
 * text takes part. Writing and reading share the key table and the payload key, so what is written
 * can be read back.
 */
#include "tools/screenshots/ScreenshotEvidence.h"

#include "platform/foundation/EnumText.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>

namespace corvane {

namespace {

using EvidenceKind = ScreenshotEvidence::Kind;

// The coded key of each case: its name.
constexpr auto screenshotEvidenceKeys = enumTexts<EvidenceKind>({
    {EvidenceKind::spotlightScreenCapture, u"spotlightScreenCapture"},
    {EvidenceKind::spotlightCaptureType, u"spotlightCaptureType"},
    {EvidenceKind::imageProducer, u"imageProducer"},
    {EvidenceKind::configuredCaptureLocation, u"configuredCaptureLocation"},
    {EvidenceKind::configuredNamePrefix, u"configuredNamePrefix"},
    {EvidenceKind::recognizedScreenshotName, u"recognizedScreenshotName"},
    {EvidenceKind::timestampShapedName, u"timestampShapedName"},
});

// The label of each case; the two with a payload are prefixes of it.
constexpr auto screenshotEvidenceLabels = enumTexts<EvidenceKind>({
    {EvidenceKind::spotlightScreenCapture, u"Marked as a screen capture by macOS"},
    {EvidenceKind::spotlightCaptureType, u"macOS capture type: "},
    {EvidenceKind::imageProducer, u"Created by "},
    {EvidenceKind::configuredCaptureLocation, u"Stored in the configured screenshot location"},
    {EvidenceKind::configuredNamePrefix, u"Uses the configured screenshot name"},
    {EvidenceKind::recognizedScreenshotName, u"Uses a standard macOS screenshot name"},
    {EvidenceKind::timestampShapedName, u"Includes a screenshot-style date and time"},
});

// Label, writer and reader all rely on this test: a new kind that carries text must be added here,
// or its payload is left out of both label and JSON.
bool screenshotEvidenceHasPayload(EvidenceKind kind)
{
    return kind == EvidenceKind::spotlightCaptureType || kind == EvidenceKind::imageProducer;
}

const QString& screenshotEvidencePayloadKey()
{
    static const QString key = QStringLiteral("_0");
    return key;
}

} // namespace

bool ScreenshotEvidence::isStrong() const
{
    return kind_ == Kind::spotlightScreenCapture || kind_ == Kind::spotlightCaptureType || kind_ == Kind::imageProducer;
}

QString ScreenshotEvidence::label() const
{
    const QString text = screenshotEvidenceLabels.text(kind_);
    return screenshotEvidenceHasPayload(kind_) ? text + payload_ : text;
}

// A producer "Foo" gives {"imageProducer": {"_0": "Foo"}}; a kind without text gives
// {"timestampShapedName": {}}.
QJsonObject ScreenshotEvidence::toJson() const
{
    QJsonObject values;
    if (screenshotEvidenceHasPayload(kind_))
        values.insert(screenshotEvidencePayloadKey(), payload_);
    return QJsonObject{{screenshotEvidenceKeys.text(kind_), values}};
}

std::optional<ScreenshotEvidence> ScreenshotEvidence::fromJson(const QJsonValue& value)
{
    // Exactly one key is required, which also makes it valid to dereference begin() below.
    if (!value.isObject() || value.toObject().size() != 1)
        return std::nullopt;
    // Held in a named object so that the iterators taken from it refer to something that stays
    // alive.
    const QJsonObject object = value.toObject();
    const std::optional<Kind> kind = screenshotEvidenceKeys.value(object.begin().key());
    if (!kind || !object.begin().value().isObject())
        return std::nullopt;
    if (!screenshotEvidenceHasPayload(*kind))
        return ScreenshotEvidence(*kind);
    // A missing "_0" reads as undefined, which is not a string, so it is refused; an empty string
    // is accepted.
    const QJsonValue payload = object.begin().value().toObject().value(screenshotEvidencePayloadKey());
    if (!payload.isString())
        return std::nullopt;
    return ScreenshotEvidence(*kind, payload.toString());
}

// Hashes the same two fields that equality compares, as QSet needs: equal reasons must hash alike.
std::size_t qHash(const ScreenshotEvidence& evidence, std::size_t seed)
{
    return qHashMulti(seed, static_cast<int>(evidence.kind()), evidence.payload());
}

} // namespace corvane
