#include "cleanup/vault/RecoveryVaultLocationError.h"
#include "cleanup/vault/RecoveryVaultLocationProvider.h"
#include "support/TemporaryDirectory.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

using namespace corvane;
using LocationCase = RecoveryVaultLocationError::Case;

namespace {

struct VaultFixture {
    test::TemporaryDirectory dir;
    QString support = dir.makeDirectory("Application Support");
    qint64 available = 1000;
    std::function<qint64(const QString&)> capacity = [this](const QString&) { return available; };

    LocalRecoveryVaultLocationProvider provider() const
    {
        return LocalRecoveryVaultLocationProvider(
            DistributionEdition::direct, [this] { return support; }, capacity);
    }
    QString vaultPath() const { return support + QStringLiteral("/Corvane/Recovery Vault"); }
};

std::optional<RecoveryVaultLocationError> locationFailureOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const RecoveryVaultLocationError& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

TEST(RecoveryVaultLocation, CreatesBothFoldersAndReturnsTheResolvedVault)
{
    VaultFixture fixture;
    // The base reached through a link is accepted: it is resolved first.
    const QString linkedSupport = fixture.dir.filePath("linked");
    ASSERT_TRUE(QFile::link(fixture.support, linkedSupport));
    fixture.support = linkedSupport;

    const QString vault = fixture.provider().prepareVault(0, {});

    EXPECT_EQ(vault, QFileInfo(fixture.dir.filePath("Application Support/Corvane/Recovery Vault")).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(vault).isDir());
}

TEST(RecoveryVaultLocation, RefusesUnsafeLayoutsAndShortVolumes)
{
    struct LayoutCase {
        const char* name;
        std::function<void(VaultFixture&)> prepare;
        qint64 required;
        std::function<QStringList(VaultFixture&)> sources;
        std::optional<RecoveryVaultLocationError> failure;
    };
    const auto none = [](VaultFixture&) { return QStringList(); };
    const LayoutCase cases[] = {
        {"exactly enough space", [](auto&) {}, 1000, none, std::nullopt},
        {"one byte short", [](auto&) {}, 1001, none, RecoveryVaultLocationError::insufficientCapacity(1001, 1000)},
        {"negative request", [](auto& f) { f.support = f.dir.filePath("missing"); }, -1, none,
         RecoveryVaultLocationError(LocationCase::invalidRequiredCapacity)},
        {"vault is a link",
         [](auto& f) {
             f.dir.makeDirectory("Application Support/Corvane");
             QFile::link(f.dir.makeDirectory("elsewhere"), f.vaultPath());
         },
         0, none, RecoveryVaultLocationError(LocationCase::symbolicLink)},
        {"vault is a dangling link",
         [](auto& f) {
             f.dir.makeDirectory("Application Support/Corvane");
             QFile::link(f.dir.filePath("gone"), f.vaultPath());
         },
         0, none, RecoveryVaultLocationError(LocationCase::symbolicLink)},
        {"product folder is a link", [](auto& f) { QFile::link(f.dir.makeDirectory("other"), f.support + "/Corvane"); },
         0, none, RecoveryVaultLocationError(LocationCase::symbolicLink)},
        {"vault is a file", [](auto& f) { f.dir.writeFile("Application Support/Corvane/Recovery Vault", "x"); }, 0,
         none, RecoveryVaultLocationError(LocationCase::invalidDirectory)},
        {"source is the vault", [](auto&) {}, 0, [](auto& f) { return QStringList{f.vaultPath()}; },
         RecoveryVaultLocationError(LocationCase::sourceVaultOverlap)},
        {"source contains the vault", [](auto&) {}, 0, [](auto& f) { return QStringList{f.dir.path()}; },
         RecoveryVaultLocationError(LocationCase::sourceVaultOverlap)},
        {"source inside the vault", [](auto&) {}, 0, [](auto& f) { return QStringList{f.vaultPath() + "/x"}; },
         RecoveryVaultLocationError(LocationCase::sourceVaultOverlap)},
        {"source beside the vault", [](auto&) {}, 0,
         [](auto& f) { return QStringList{f.support + "/Corvane/Recovery Vault 2"}; }, std::nullopt},
        {"volume does not tell",
         [](auto& f) { f.capacity = [](const QString&) -> qint64 { throw std::runtime_error("no value"); }; }, 0, none,
         RecoveryVaultLocationError(LocationCase::capacityUnavailable)},
    };
    for (const auto& c : cases) {
        VaultFixture fixture;
        c.prepare(fixture);
        const QStringList sources = c.sources(fixture);
        EXPECT_EQ(locationFailureOf([&] { fixture.provider().prepareVault(c.required, sources); }), c.failure)
            << c.name;
    }
    EXPECT_EQ(RecoveryVaultLocationError::insufficientCapacity(1001, 1000).description(),
              QStringLiteral("The Recovery Vault needs 1001 bytes, but only 1000 bytes are available."));
    EXPECT_EQ(RecoveryVaultLocationError(LocationCase::symbolicLink).description(),
              QStringLiteral("The Recovery Vault location may not contain a symbolic link."));
}

TEST(RecoveryVaultLocation, ANegativeRequestTouchesNothing)
{
    VaultFixture fixture;
    EXPECT_EQ(locationFailureOf([&] { fixture.provider().prepareVault(-1, {}); }),
              RecoveryVaultLocationError(LocationCase::invalidRequiredCapacity));
    EXPECT_FALSE(QFileInfo::exists(fixture.support + QStringLiteral("/Corvane")));
}
