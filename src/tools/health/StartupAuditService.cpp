/*
 * Turns the scanned background items into findings: items that are turned off are dropped, and
 * each remaining one gets the birth time of its file and a verdict on its program's signature.
 * Names are told apart once all findings exist, because that compares them with each other, and
 * sorting comes last, because it uses the final names.
 */
#include "tools/health/StartupAuditService.h"

#include "disk/FileTimestamp.h"
#include "platform/apps/CodeSignatureReading.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/fs/FileDates.h"
#include "tools/health/StartupFindingNames.h"
#include "tools/startup/LegacyBackgroundItemScanService.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <utility>

namespace corvane {

namespace {

using StartupSignature = StartupFinding::Signature;

// When the item's file was made; none where the file system keeps no birth time.
std::optional<QDateTime> startupItemBirthTime(const QUrl& fileURL)
{
    FileDates dates;
    if (readFileDates(QFile::encodeName(fileURL.toLocalFile()).constData(), &dates) != 0 || !dates.hasCreation)
        return std::nullopt;
    return FileTimestamp{dates.creationSeconds, dates.creationNanoseconds}.toDateTime();
}

// The program the item's signature is read from; none when the item names none that a path
// can find. A relative name is left to the service manager's search path, so no one file is it.
std::optional<QString> startupItemProgramPath(const BackgroundItemRecord& record)
{
    // An application takes precedence over the executable path. A URL that is not a local file
    // gives an empty path, which signature() treats like a missing name.
    if (record.applicationURL)
        return record.applicationURL->toLocalFile();
    if (!record.executablePath || !record.executablePath->startsWith(QLatin1Char('/')))
        return std::nullopt;
    return *record.executablePath;
}

// Narrower than QString::trimmed(): line breaks and other white space stay. For a text of blanks
// alone, `first` reaches `end` and the result is empty.
QString trimmedOfSpacesAndTabs(const QString& text)
{
    const auto blank = [](QChar character) { return character == u' ' || character == u'\t'; };
    qsizetype first = 0;
    qsizetype end = text.size();
    while (first < end && blank(text.at(first)))
        ++first;
    while (end > first && blank(text.at(end - 1)))
        --end;
    return text.mid(first, end - first);
}

} // namespace

StartupAuditService::StartupAuditService()
    : StartupAuditService(
        std::make_shared<LegacyBackgroundItemScanService>(LegacyBackgroundItemScanService::standard()),
        productionCodeSignatureReader())
{
}

StartupAuditService::StartupAuditService(std::shared_ptr<const BackgroundItemScanning> scanner,
                                         std::shared_ptr<const CodeSignatureReading> signatures)
    : scanner_(std::move(scanner))
    , signatures_(std::move(signatures))
{
}

QList<StartupFinding> StartupAuditService::run() const
{
    QList<BackgroundItemRecord> records;
    try {
        // A default-made stop token can never ask for a stop, so the scan runs to its end.
        records = scanner_->scan(std::stop_token());
    } catch (const std::exception&) {
        return {};
    }
    QList<StartupFinding> findings;
    findings.reserve(records.size());
    for (BackgroundItemRecord& record : records) {
        // It does not start with the Mac, whatever its program.
        if (record.isTurnedOff())
            continue;
        StartupFinding finding;
        finding.addedAt = startupItemBirthTime(record.plistURL);
        finding.signature = signature(record);
        // Moved only after the birth time and the signature have been read from the record, which
        // must not be relied on from here on.
        finding.record = std::move(record);
        findings.append(std::move(finding));
    }
    nameStartupFindingsApart(findings);
    // Findings that need a look come first. Within each of the two groups the names decide, and
    // findings whose names compare equal stay in scan order because the sort is stable.
    std::stable_sort(findings.begin(), findings.end(), [](const StartupFinding& a, const StartupFinding& b) {
        if (a.needsLook() != b.needsLook())
            return a.needsLook();
        return standardCompare(a.record.displayName, b.record.displayName) < 0;
    });
    return findings;
}

StartupFinding::Signature StartupAuditService::signature(const BackgroundItemRecord& record) const
{
    const std::optional<QString> program = startupItemProgramPath(record);
    // Without a path there is nothing to look for on disk, so this is unknown and not a missing
    // program.
    if (!program || program->isEmpty())
        return {StartupSignature::Kind::unknown};
    // Only looked at: a link whose target is gone leaves the program missing too.
    if (!QFileInfo::exists(*program))
        return {StartupSignature::Kind::missingProgram};
    const CodeSignatureFacts facts = signatures_->read(*program);
    switch (facts.status) {
    case CodeSignatureFacts::Status::unavailable:
        return {StartupSignature::Kind::unknown};
    case CodeSignatureFacts::Status::unsigned_:
    // A signature that does not validate counts the same as none, so it needs a look.
    case CodeSignatureFacts::Status::invalid:
        return {StartupSignature::Kind::unsigned_};
    case CodeSignatureFacts::Status::valid:
        break;
    }
    // A valid signature without a certificate summary names no signer, so neither Apple nor a
    // developer can be given.
    if (!facts.leafCertificateSummary)
        return {StartupSignature::Kind::unknown};
    return signatureForCertificateSummary(*facts.leafCertificateSummary);
}

// "Developer ID Application: Example Corp (ABCDE12345)" loses everything up to the colon, then
// everything from the last " (" on, then its outer blanks, which leaves "Example Corp". A summary
// without a colon or a parenthesis skips that step.
StartupFinding::Signature StartupAuditService::signatureForCertificateSummary(const QString& summary)
{
    if (summary.startsWith(QLatin1String("Apple ")) || summary == QLatin1String("Software Signing"))
        return {StartupSignature::Kind::apple};
    QString name = summary;
    if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon >= 0)
        name = name.mid(colon + 1);
    // The last parenthesis is taken so that a name with its own survives: "Example (Europe)
    // (ABCDE12345)" gives "Example (Europe)".
    if (const qsizetype team = name.lastIndexOf(QLatin1String(" (")); team >= 0)
        name.truncate(team);
    name = trimmedOfSpacesAndTabs(name);
    if (name.isEmpty())
        return {StartupSignature::Kind::unknown};
    return StartupSignature::developer(std::move(name));
}

} // namespace corvane
