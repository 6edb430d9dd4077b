#pragma once

#include "tools/health/StartupFinding.h"

#include <QList>
#include <QString>

#include <memory>

namespace corvane {

class BackgroundItemScanning;
class CodeSignatureReading;

// Lists the launch agents, daemons and units that start with the Mac, judges the signature of
// the program each one starts, and puts those that need a look first. Reads only: no item is
// changed and no program is run.
class StartupAuditService {
public:
    // The scan the Startup Items tool makes and this host's signature reader.
    StartupAuditService();
    StartupAuditService(std::shared_ptr<const BackgroundItemScanning> scanner,
                        std::shared_ptr<const CodeSignatureReading> signatures);

    // The findings in audit order: those that need a look first, then by name in the standard
    // order. Blocks while it reads the folders and the signatures, so never on the GUI thread.
    // Never fails: a scan that cannot run gives no findings.
    QList<StartupFinding> run() const;

    // Judges the application the item belongs to, else its own program.
    StartupFinding::Signature signature(const BackgroundItemRecord& record) const;

    // Apple's summaries are Apple's; otherwise the developer's name between the certificate
    // type's colon and the team identifier in parentheses.
    static StartupFinding::Signature signatureForCertificateSummary(const QString& summary);

private:
    std::shared_ptr<const BackgroundItemScanning> scanner_;
    std::shared_ptr<const CodeSignatureReading> signatures_;
};

} // namespace corvane
