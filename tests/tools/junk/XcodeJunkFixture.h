#pragma once

#include "disk/FallbackDirectoryReader.h"
#include "disk/NativeTreeSizer.h"
#include "support/HomeFixture.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/XcodeJunkScanner.h"
#include "tools/junk/XcodeSimulatorRuntimeProviding.h"

#include <QByteArray>
#include <QMutex>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

namespace corvane::test {

// The standard reader with its answers in name order, so tests can rely on listing order.
class NameOrderReader : public VevirOduzDirectoryReading {
public:
    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& path) const override
    {
        std::vector<VevirOduzDirectoryEntry> listed = inner_->entries(path);
        std::sort(listed.begin(), listed.end(),
                  [](const VevirOduzDirectoryEntry& left, const VevirOduzDirectoryEntry& right) {
                      return left.name.bytes() < right.name.bytes();
                  });
        return listed;
    }

private:
    std::shared_ptr<const VevirOduzDirectoryReading> inner_ = makeStandardDirectoryReader();
};

// A runtime provider that answers from a list (or throws) and records what it was asked.
class FakeRuntimeProvider final : public XcodeSimulatorRuntimeProviding {
public:
    QList<XcodeSimulatorRuntimeRecord> listRuntimes(std::stop_token) const override
    {
        ++listCount;
        if (listingFails)
            throw std::runtime_error("the simulator tools are not installed");
        return records;
    }

    void deleteRuntime(const QString& identifier, std::stop_token) const override
    {
        {
            QMutexLocker lock(&mutex_);
            deleted.append(identifier);
        }
        if (onDelete)
            onDelete(identifier);
    }

    QList<XcodeSimulatorRuntimeRecord> records;
    bool listingFails = false;
    std::function<void(const QString&)> onDelete; // may throw
    mutable std::atomic<int> listCount = 0;
    mutable QStringList deleted;

private:
    mutable QMutex mutex_;
};

// A Mac-shaped home whose Library holds the Xcode locations a test adds, and a scanner over
// it with a fake runtime provider, nominal power and every folder deletable.
class XcodeJunkFixture {
public:
    XcodeJunkFixture()
    {
        configuration.libraryURL = home.libraryPath();
        configuration.homePath = home.homePath();
        configuration.systemLibraryURL = home.rootPath() + QStringLiteral("/Library");
        configuration.runtimeProvider = provider;
        configuration.directoryReader = std::make_shared<NameOrderReader>();
        configuration.powerConditions = [] { return PowerConditions{}; };
        configuration.isDeletable = [this](const QString& path) { return !notDeletable.contains(path); };
    }

    // Made on first use from `configuration`.
    const XcodeJunkScanner& scanner()
    {
        if (!scanner_)
            scanner_ = std::make_unique<XcodeJunkScanner>(configuration);
        return *scanner_;
    }

    // The next call makes the scanner again from `configuration`.
    void remakeScanner() { scanner_.reset(); }

    // A folder with one file of `size` bytes in it; returns the folder's path.
    QString addFolder(const QString& relative, qint64 size = 1000) const
    {
        const QString folder = home.addDirectory(relative);
        home.addFile(relative + QStringLiteral("/contents.bin"), size, HomeFixture::Allocation::Real);
        return folder;
    }

    QList<JunkCleanupItem> scan(const RunningBundleIdentifierSnapshot& running = QSet<QString>{},
                                const std::optional<QList<XcodeSimulatorRuntimeRecord>>& prefetched = std::nullopt)
    {
        return scanner().scan(running, prefetched);
    }

    // The scanned item at `path`; throws when there is none.
    JunkCleanupItem scannedItem(const QString& path)
    {
        for (const JunkCleanupItem& item : scan()) {
            if (item.url == path)
                return item;
        }
        throw std::runtime_error("no item was found at " + path.toStdString());
    }

    // A deletable iOS 18.2 runtime whose image lies in the fixture's system Library.
    XcodeSimulatorRuntimeRecord runtime(const QString& identifier, qint64 bytes, bool deletable = true) const
    {
        XcodeSimulatorRuntimeRecord record;
        record.identifier = identifier;
        record.runtimeIdentifier = QStringLiteral("com.apple.CoreSimulator.SimRuntime.iOS-18-2");
        record.platformName = QStringLiteral("iOS");
        record.version = QStringLiteral("18.2");
        record.build = QStringLiteral("22C150");
        record.backingImageURL = home.rootPath() + QStringLiteral("/Library/Developer/CoreSimulator/Images/")
            + identifier + QStringLiteral(".dmg");
        record.reclaimableBytes = bytes;
        record.isDeletable = deletable;
        return record;
    }

    HomeFixture home;
    std::shared_ptr<FakeRuntimeProvider> provider = std::make_shared<FakeRuntimeProvider>();
    QStringList notDeletable;
    XcodeJunkScanner::Configuration configuration;

private:
    std::unique_ptr<XcodeJunkScanner> scanner_;
};

} // namespace corvane::test
