/*
 * Runs the simulator command-line tool to list or delete runtimes and turns its JSON answer into
 * sorted records. Listing passes the tool's standard output to a strict decoder, in which one
 * malformed entry rejects the whole answer instead of giving a partial list. Deleting checks the
 * identifier before any process starts. The decoding and checking functions are static and run no
 * process, so they can be used without the tool.
 */
#include "tools/junk/XcodeSimulatorRuntimeCommandService.h"

#include "platform/foundation/JsonCoding.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/StrictIsoDateTime.h"
#include "platform/process/RunProcess.h"
#include "tools/simulators/SimulatorInventoryError.h"
#include "tools/simulators/SimulatorToolArgument.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

// xcrun finds simctl in the developer folder that is currently selected, so no path into Xcode is
// needed here.
const QString productionToolPath = QStringLiteral("/usr/bin/xcrun");
constexpr double listTimeLimitSeconds = 30;
constexpr double deleteTimeLimitSeconds = 120;

// Turns a missing or wrongly typed value into the one error callers see for a bad answer.
template <typename Value>
Value required(const std::optional<Value>& value)
{
    if (!value)
        throw SimulatorInventoryError::invalidResponse();
    return *value;
}

// Absent and null both mean none; any other type spoils the answer.
std::optional<QString> optionalString(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // Reached only for a value that is present, so a number here throws instead of passing for
    // "none".
    return required(decodeString(value));
}

// Reads one entry of the listing. Members it does not ask for are ignored, so additional ones do
// no harm.
XcodeSimulatorRuntimeRecord decodeRuntime(const QJsonValue& value)
{
    if (!value.isObject())
        throw SimulatorInventoryError::invalidResponse();
    const QJsonObject object = value.toObject();
    const auto string = [&object](const char* key) { return required(decodeString(object.value(QLatin1String(key)))); };

    XcodeSimulatorRuntimeRecord record;
    record.identifier = string("identifier");
    record.runtimeIdentifier = string("runtimeIdentifier");
    record.platformName = XcodeSimulatorRuntimeCommandService::platformName(string("platformIdentifier"));
    record.version = string("version");
    record.build = string("build");
    record.backingImageURL = string("path");
    record.mountURL = optionalString(object, QStringLiteral("mountPath"));
    // A negative size becomes 0, which the scanner then skips as having nothing to reclaim. A
    // missing size still throws, since required runs before the clamp.
    record.reclaimableBytes = std::max<qint64>(0, required(decodeInt64(object.value(QStringLiteral("sizeBytes")))));
    // Without this member the record keeps no last use, and the scanner falls back to the image
    // file's date.
    if (const std::optional<QString> lastUsedAt = optionalString(object, QStringLiteral("lastUsedAt")))
        record.lastUsedDate = parseStrictIsoDateTime(*lastUsedAt);
    record.isDeletable = required(decodeBool(object.value(QStringLiteral("deletable"))));
    return record;
}

// The same text the scanner shows as a runtime's name, so the order matches what the user reads.
QString sortText(const XcodeSimulatorRuntimeRecord& record)
{
    return record.platformName + QLatin1Char(' ') + record.version;
}

} // namespace

XcodeSimulatorRuntimeCommandService::XcodeSimulatorRuntimeCommandService()
    : toolPath_(productionToolPath)
{
}

XcodeSimulatorRuntimeCommandService::XcodeSimulatorRuntimeCommandService(QString toolPath)
    : toolPath_(std::move(toolPath))
{
}

QList<XcodeSimulatorRuntimeRecord> XcodeSimulatorRuntimeCommandService::listRuntimes(std::stop_token stop) const
{
    const ProcessOutput output = runProcess(
        toolPath_, {QStringLiteral("simctl"), QStringLiteral("runtime"), QStringLiteral("list"), QStringLiteral("-j")},
        listTimeLimitSeconds, std::move(stop));
    return decodeRuntimeList(output.standardOutput);
}

void XcodeSimulatorRuntimeCommandService::deleteRuntime(const QString& identifier, std::stop_token stop) const
{
    // The identifier comes last on the command line, where a leading "-" would turn it into an
    // option of the delete command.
    if (!isPassableIdentifier(identifier))
        throw SimulatorInventoryError::invalidResponse();
    runProcess(toolPath_, {QStringLiteral("simctl"), QStringLiteral("runtime"), QStringLiteral("delete"), identifier},
               deleteTimeLimitSeconds, std::move(stop));
}

QList<XcodeSimulatorRuntimeRecord> XcodeSimulatorRuntimeCommandService::decodeRuntimeList(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Empty output is a parse error and throws, while an empty object "{}" is a valid answer and
    // gives an empty list.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw SimulatorInventoryError::invalidResponse();
    const QJsonObject runtimes = document.object();

    QList<XcodeSimulatorRuntimeRecord> records;
    records.reserve(runtimes.size());
    // Only the values are read; the object's keys are dropped, as each record carries its own
    // identifier.
    for (auto it = runtimes.begin(); it != runtimes.end(); ++it)
        records.append(decodeRuntime(it.value()));
    // Digits compare by value, so "iOS 9.0" comes before "iOS 17.0". Two builds of one version
    // compare equal, and the stable sort leaves them in the order of the JSON object.
    std::stable_sort(records.begin(), records.end(),
                     [](const XcodeSimulatorRuntimeRecord& left, const XcodeSimulatorRuntimeRecord& right) {
                         return standardCompare(sortText(left), sortText(right)) < 0;
                     });
    return records;
}

// Looks for a word anywhere in the lower-cased identifier, and the first match in the table wins.
// "com.apple.platform.watchsimulator" does not contain "iphone" but does contain "watch", so it
// gives "watchOS". An unknown platform gets the general name and is still listed.
QString XcodeSimulatorRuntimeCommandService::platformName(const QString& platformIdentifier)
{
    static const std::pair<QLatin1String, QLatin1String> names[] = {
        {QLatin1String("iphone"), QLatin1String("iOS")},
        {QLatin1String("watch"), QLatin1String("watchOS")},
        {QLatin1String("appletv"), QLatin1String("tvOS")},
        {QLatin1String("xr"), QLatin1String("visionOS")},
    };
    const QString lowered = platformIdentifier.toLower();
    for (const auto& [word, name] : names) {
        if (lowered.contains(word))
            return name;
    }
    return QStringLiteral("Simulator");
}

// The rule itself lives in isPassableToolArgument, so a change there also changes what
// deleteRuntime accepts.
bool XcodeSimulatorRuntimeCommandService::isPassableIdentifier(const QString& identifier)
{
    return isPassableToolArgument(identifier);
}

} // namespace corvane
