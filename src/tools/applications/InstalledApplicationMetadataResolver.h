#pragma once

#include "tools/applications/InstalledApplicationDescriptor.h"

#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace corvane {

class CodeSignatureReading;
struct ApplicationBundle;

// Reads one installed application's bundle (Info.plist, nested bundles, App Store receipt, code
// signature) into its descriptor; writes nothing and never fails.
class InstalledApplicationMetadataResolver {
public:
    // The production code-signature reader.
    InstalledApplicationMetadataResolver();
    explicit InstalledApplicationMetadataResolver(std::shared_ptr<const CodeSignatureReading> signatures);

    // None when the bundle has no bundle identifier or an empty one.
    std::optional<InstalledApplicationDescriptor> resolve(const QString& bundlePath, const ApplicationBundle& bundle,
                                                          const QString& displayName, bool isRunning,
                                                          const QSet<QString>& extraApplicationGroups = {}) const;

    // The updater that keeps a vendor family's applications current, by bundle identifier
    // (exact, case-sensitive); empty for none.
    static QString outsideUpdaterName(const QString& bundleIdentifier);

    // Contains a full stop and no slash, and neither begins nor ends with a full stop.
    static bool isPlausibleIdentifier(const QString& identifier);

private:
    std::shared_ptr<const CodeSignatureReading> signatures_;
};

} // namespace corvane
