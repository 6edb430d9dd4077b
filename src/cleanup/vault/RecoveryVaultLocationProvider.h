#pragma once

#include "platform/foundation/DistributionEdition.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

// Finds, creates and checks the Recovery Vault folder.
class RecoveryVaultLocationProvider {
public:
    virtual ~RecoveryVaultLocationProvider() = default;
    // The vault folder, links resolved, once it exists, is safe to write into, overlaps none of
    // sourceFolders and its volume has requiredBytes free. Throws RecoveryVaultLocationError.
    virtual QString prepareVault(qint64 requiredBytes, const QStringList& sourceFolders) const = 0;
};

// "Recovery Vault" inside "Corvane" inside the application support folder.
class LocalRecoveryVaultLocationProvider final : public RecoveryVaultLocationProvider {
public:
    // Returns the folder or throws; the default gives the user's application support folder,
    // created when missing.
    using ApplicationSupportDirectory = std::function<QString()>;
    // Free bytes on the volume holding a path; throws when the volume does not tell.
    using AvailableCapacity = std::function<qint64(const QString& path)>;

    explicit LocalRecoveryVaultLocationProvider(DistributionEdition edition,
                                                ApplicationSupportDirectory applicationSupportDirectory = {},
                                                AvailableCapacity availableCapacity = {});

    DistributionEdition edition() const { return edition_; }
    QString prepareVault(qint64 requiredBytes, const QStringList& sourceFolders) const override;

    static QString defaultApplicationSupportDirectory();
    static qint64 defaultAvailableCapacity(const QString& path);

private:
    DistributionEdition edition_;
    ApplicationSupportDirectory applicationSupportDirectory_;
    AvailableCapacity availableCapacity_;
};

} // namespace corvane
