/*
 * Turns the JSON answers of simctl into sorted lists of devices, runtimes and runtime images.
 * Small readers check the type of each member and leave through unreadable() when it does not fit,
 * so the decoders built on them read as plain lists of fields. The device listing lets that
 * exception reach its caller, while the image listing catches it and answers none. The device
 * listing also gathers the runtime identifiers that the image listing needs to count the devices
 * of each image.
 */
#include "tools/simulators/SimulatorInventoryDecoding.h"

#include "disk/FileTimestamp.h"
#include "platform/foundation/JsonCoding.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/StrictIsoDateTime.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/simulators/SimulatorInventoryError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace corvane {

namespace {

// The one way out for input that cannot be read; as it does not return, the readers can go on to
// use the value right after their check.
[[noreturn]] void unreadable()
{
    throw SimulatorInventoryError::invalidResponse();
}

template <typename Value>
Value required(const std::optional<Value>& value)
{
    if (!value)
        unreadable();
    return *value;
}

// The check matters because QJsonValue::toObject() gives an empty object for any other type, which
// would pass a malformed answer off as an empty one. requiredArray() guards toArray() for the same
// reason.
QJsonObject requiredObject(const QJsonValue& value)
{
    if (!value.isObject())
        unreadable();
    return value.toObject();
}

QJsonArray requiredArray(const QJsonValue& value)
{
    if (!value.isArray())
        unreadable();
    return value.toArray();
}

// A member that may be left out: absent and null both read as none, another type spoils the answer.
template <typename Decode>
auto optionalMember(const QJsonObject& object, const char* key, Decode decode)
{
    const QJsonValue value = object.value(QLatin1String(key));
    using Value = decltype(decode(value));
    // Value is itself an optional, so Value() means none. This test has to come before decoding,
    // since an empty result from the decoder counts as an error below: a bundlePath of null gives
    // none, a bundlePath of 5 throws.
    if (value.isUndefined() || value.isNull())
        return Value();
    const Value decoded = decode(value);
    if (!decoded)
        unreadable();
    return decoded;
}

QString requiredString(const QJsonObject& object, const char* key)
{
    return required(decodeString(object.value(QLatin1String(key))));
}

QJsonObject parseObject(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Valid JSON is not enough: an answer whose top level is an array is refused too.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        unreadable();
    return document.object();
}

std::optional<QDateTime> modificationDate(const QString& path)
{
    ItemAttributes attributes;
    // A folder whose attributes cannot be read gives none instead of an error, so the device stays
    // in the listing as undated.
    if (readItemAttributes(QFile::encodeName(path).constData(), &attributes) != 0)
        return std::nullopt;
    return FileTimestamp{attributes.modificationSeconds, attributes.modificationNanoseconds}.toDateTime();
}

std::optional<DeveloperSimulator> decodeDevice(const QJsonValue& value, const QString& runtimeIdentifier)
{
    const QJsonObject object = requiredObject(value);
    const QString name = requiredString(object, "name");
    const QString udid = requiredString(object, "udid");
    const QString state = requiredString(object, "state");
    const std::optional<bool> isAvailable = optionalMember(object, "isAvailable", decodeBool);
    const std::optional<QString> availabilityError = optionalMember(object, "availabilityError", decodeString);
    const std::optional<QString> dataPath = optionalMember(object, "dataPath", decodeString);
    const std::optional<qint64> dataPathSize = optionalMember(object, "dataPathSize", decodeInt64);

    // Checked after all members are read, so a wrong type elsewhere in the record still throws,
    // even when the UDID alone would only leave the device out.
    const std::optional<QUuid> id = uuidFromText(udid);
    if (!id)
        return std::nullopt;
    DeveloperSimulator simulator;
    simulator.id = *id;
    simulator.name = name;
    simulator.runtimeName = simulatorRuntimeLabel(runtimeIdentifier);
    simulator.state = state;
    // The tool's own flag wins. Without one, an error text means unavailable: no flag and no error
    // gives true, no flag with an error gives false.
    simulator.isAvailable = isAvailable.value_or(!availabilityError.has_value());
    simulator.availabilityError = availabilityError;
    simulator.dataPath = dataPath;
    simulator.allocatedSize = dataPathSize;
    if (dataPath)
        simulator.lastUsedDate = modificationDate(*dataPath);
    return simulator;
}

DeveloperSimulatorRuntime decodeRuntime(const QJsonValue& value)
{
    const QJsonObject object = requiredObject(value);
    DeveloperSimulatorRuntime runtime;
    runtime.id = requiredString(object, "identifier");
    runtime.name = requiredString(object, "name");
    runtime.version = requiredString(object, "version");
    // Required here, while a device may leave the flag out.
    runtime.isAvailable = required(decodeBool(object.value(QLatin1String("isAvailable"))));
    runtime.bundlePath = optionalMember(object, "bundlePath", decodeString);
    return runtime;
}

// Undated devices count as used at the most distant past.
bool usedEarlier(const DeveloperSimulator& left, const DeveloperSimulator& right)
{
    // With an undated right side nothing comes earlier, so two undated devices count as equal, as
    // a strict ordering needs. An undated left side then comes before any dated right side.
    if (!right.lastUsedDate)
        return false;
    return !left.lastUsedDate || *left.lastUsedDate < *right.lastUsedDate;
}

void sortSimulators(QList<DeveloperSimulator>& simulators)
{
    std::stable_sort(simulators.begin(), simulators.end(),
                     [](const DeveloperSimulator& left, const DeveloperSimulator& right) {
                         // Availability decides first and the dates only within the same
                         // availability: an unavailable device used yesterday still precedes an
                         // available one that is undated.
                         if (left.isAvailable != right.isAvailable)
                             return !left.isAvailable;
                         return usedEarlier(left, right);
                     });
}

// One image record as read, before any defaults are filled in. Only the identifier must be
// present; the state serves to choose the records and is not carried into the image.
struct ImageRecord {
    QString identifier;
    std::optional<QString> version;
    std::optional<QString> platformIdentifier;
    std::optional<QString> runtimeIdentifier;
    std::optional<qint64> sizeBytes;
    std::optional<QString> lastUsedAt;
    std::optional<bool> deletable;
    std::optional<QString> state;
};

ImageRecord decodeImageRecord(const QJsonValue& value)
{
    const QJsonObject object = requiredObject(value);
    ImageRecord record;
    record.identifier = requiredString(object, "identifier");
    record.version = optionalMember(object, "version", decodeString);
    record.platformIdentifier = optionalMember(object, "platformIdentifier", decodeString);
    record.runtimeIdentifier = optionalMember(object, "runtimeIdentifier", decodeString);
    record.sizeBytes = optionalMember(object, "sizeBytes", decodeInt64);
    record.lastUsedAt = optionalMember(object, "lastUsedAt", decodeString);
    record.deletable = optionalMember(object, "deletable", decodeBool);
    record.state = optionalMember(object, "state", decodeString);
    return record;
}

SimulatorRuntimeImage runtimeImage(const ImageRecord& record, const QStringList& deviceRuntimeIdentifiers)
{
    SimulatorRuntimeImage image;
    image.id = record.identifier;
    const QString platform = simulatorPlatformName(record.platformIdentifier);
    // Platform iphonesimulator with version "17.2" gives "iOS 17.2"; without a version the name is
    // just "iOS".
    image.name = record.version ? platform + QLatin1Char(' ') + *record.version : platform;
    image.sizeBytes = record.sizeBytes.value_or(0);
    if (record.lastUsedAt)
        image.lastUsedDate = parseStrictIsoDateTime(*record.lastUsedAt);
    // Counts equal identifiers, one per device record: two devices listed under this runtime give
    // 2. A record without a runtime identifier leaves the count at its initial value.
    if (record.runtimeIdentifier)
        image.deviceCount = static_cast<int>(deviceRuntimeIdentifiers.count(*record.runtimeIdentifier));
    // An image that does not say it is deletable counts as not deletable, and deleteRuntimeImage()
    // then refuses it.
    image.isDeletable = record.deletable.value_or(false);
    return image;
}

} // namespace

SimulatorDeviceListing decodeSimulatorDeviceListing(const QByteArray& json)
{
    const QJsonObject response = parseObject(json);
    const QJsonObject devices = requiredObject(response.value(QLatin1String("devices")));
    const QJsonArray runtimes = requiredArray(response.value(QLatin1String("runtimes")));

    SimulatorDeviceListing listing;
    // The devices are grouped in an object whose keys are runtime identifiers and whose values are
    // arrays of device records.
    for (auto group = devices.begin(); group != devices.end(); ++group) {
        for (const QJsonValue& device : requiredArray(group.value())) {
            // Added before the device is decoded, so a device left out for its UDID still counts
            // as a user of its runtime and keeps the matching image from being deleted.
            listing.deviceRuntimeIdentifiers.append(group.key());
            if (std::optional<DeveloperSimulator> simulator = decodeDevice(device, group.key()))
                listing.simulators.append(std::move(*simulator));
        }
    }
    sortSimulators(listing.simulators);

    for (const QJsonValue& runtime : runtimes)
        listing.runtimes.append(decodeRuntime(runtime));
    std::stable_sort(listing.runtimes.begin(), listing.runtimes.end(),
                     [](const DeveloperSimulatorRuntime& left, const DeveloperSimulatorRuntime& right) {
                         // Since digits compare by value, "iOS 9" comes before "iOS 17".
                         return standardCompare(left.name, right.name) < 0;
                     });
    return listing;
}

std::optional<QList<SimulatorRuntimeImage>> decodeSimulatorRuntimeImages(const QByteArray& json,
                                                                         const QStringList& deviceRuntimeIdentifiers)
{
    // All records are decoded before any is filtered, so an unreadable record makes the whole
    // answer none even if its state would have excluded it.
    QList<ImageRecord> records;
    try {
        const QJsonObject answer = parseObject(json);
        // The keys of the answer are not used; the id comes from the record's own identifier
        // member.
        for (auto it = answer.begin(); it != answer.end(); ++it)
            records.append(decodeImageRecord(it.value()));
    } catch (const SimulatorInventoryError&) {
        return std::nullopt;
    }

    QList<SimulatorRuntimeImage> images;
    for (const ImageRecord& record : records) {
        if (!record.state || *record.state == QLatin1String("Ready"))
            images.append(runtimeImage(record, deviceRuntimeIdentifiers));
    }
    std::stable_sort(images.begin(), images.end(),
                     [](const SimulatorRuntimeImage& left, const SimulatorRuntimeImage& right) {
                         // Images without a size hold 0 and so follow those with a positive size;
                         // equal sizes keep the order in which they were read.
                         return left.sizeBytes > right.sizeBytes;
                     });
    return images;
}

QString simulatorRuntimeLabel(const QString& runtimeIdentifier)
{
    // Skipping empty parts keeps a trailing dot from yielding an empty last piece. Text that is
    // empty or only dots has no pieces and is used as it stands.
    const QStringList pieces = runtimeIdentifier.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    QString label = pieces.isEmpty() ? runtimeIdentifier : pieces.last();
    label.replace(QLatin1Char('-'), QLatin1Char(' '));
    // In the usual identifier this word is in an earlier piece, already dropped by the split; the
    // removal matters only when the last piece contains it.
    label.remove(QLatin1String("SimRuntime"));
    return label;
}

QString simulatorPlatformName(const std::optional<QString>& platformIdentifier)
{
    static const std::pair<QLatin1String, QLatin1String> names[] = {
        {QLatin1String("com.apple.platform.iphonesimulator"), QLatin1String("iOS")},
        {QLatin1String("com.apple.platform.appletvsimulator"), QLatin1String("tvOS")},
        {QLatin1String("com.apple.platform.watchsimulator"), QLatin1String("watchOS")},
        {QLatin1String("com.apple.platform.xrsimulator"), QLatin1String("visionOS")},
    };
    if (platformIdentifier) {
        for (const auto& [identifier, name] : names) {
            if (*platformIdentifier == identifier)
                return name;
        }
    }
    // Reached both without an identifier and with one that is not in the table.
    return QStringLiteral("Simulator");
}

} // namespace corvane
