#pragma once

// A home folder to scan for screenshots, with the metadata index and the disk-work turn of the
// test's own, and what a scan sends.

#include "tools/screenshots/ScreenshotMetadataProvider.h"
#include "tools/screenshots/ScreenshotScanService.h"
#include "tools/screenshots/SpotlightScreenshotProviding.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/DiskWorkCoordinator.h"
#include "support/HomeFixture.h"
#include "support/ScriptedDirectoryReader.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"

#include <QFileInfo>
#include <QObject>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>

namespace corvane {

inline void PrintTo(const ScreenshotScanEnding& ending, std::ostream* out)
{
    *out << "ending " << int(ending.kind) << " " << ending.message.toStdString();
}

} // namespace corvane

namespace corvane::test {

// Answers with the files it is given and keeps the scopes it was asked about.
class FakeSpotlightScreenshots final : public SpotlightScreenshotProviding {
public:
    QList<QUrl> screenshotURLs(const QList<QUrl>& scopes, Clock::Duration timeout, std::stop_token) const override
    {
        const std::lock_guard lock(mutex);
        askedScopes.append(scopes);
        askedTimeout = timeout;
        return answer;
    }

    QList<QUrl> answer;
    mutable std::mutex mutex;
    mutable QList<QList<QUrl>> askedScopes;
    mutable Clock::Duration askedTimeout{};
};

// The host's metadata reader, with the index marking every file whose name holds "capture" as
// a screen capture; keeps the paths it inspected and those whose picture the scan needed.
class MarkedScreenshotMetadata final : public ScreenshotMetadataProviding {
public:
    std::optional<ScreenshotInspectedFile> inspect(const QUrl& url, const PictureNeed& needsPicture) const override
    {
        {
            const std::lock_guard lock(mutex);
            inspected.append(url.toLocalFile());
        }
        return reader.inspect(url, [&](const ScreenshotInspectedFile& known) {
            const bool needed = !needsPicture || needsPicture(known);
            if (needed) {
                const std::lock_guard lock(mutex);
                pictured.append(url.toLocalFile());
            }
            return needed;
        });
    }

    QStringList inspectedPaths() const
    {
        const std::lock_guard lock(mutex);
        return inspected;
    }
    QStringList picturedPaths() const
    {
        const std::lock_guard lock(mutex);
        return pictured;
    }

private:
    ScreenshotMetadataProvider reader{[](const QString&) { return CloudItemState{}; },
                                      [](const QString& path) -> std::optional<SpotlightFileAttributes> {
                                          if (!QFileInfo(path).fileName().contains(QLatin1String("capture")))
                                              return std::nullopt;
                                          SpotlightFileAttributes attributes;
                                          attributes.isScreenCapture = true;
                                          return attributes;
                                      }};
    mutable std::mutex mutex;
    mutable QStringList inspected;
    mutable QStringList pictured;
};

// What one scan sent, in order, and how it ended.
struct ScreenshotScanRecord {
    QList<ScreenshotScanEvent> events;
    std::optional<ScreenshotScanEnding> ending;

    template <typename Case>
    QList<Case> all() const
    {
        QList<Case> found;
        for (const ScreenshotScanEvent& event : events) {
            if (const Case* value = event.as<Case>())
                found.append(*value);
        }
        return found;
    }
    QList<ScreenshotItem> items() const
    {
        QList<ScreenshotItem> found;
        for (const auto& upsert : all<ScreenshotScanEvent::Upsert>())
            found.append(upsert.items);
        return found;
    }
    QStringList itemPaths() const
    {
        QStringList paths;
        for (const ScreenshotItem& item : items())
            paths.append(item.url.toLocalFile());
        return paths;
    }
    std::optional<ScreenshotScanSummary> summary() const
    {
        const auto completed = all<ScreenshotScanEvent::Completed>();
        return completed.isEmpty() ? std::nullopt : std::optional(completed.last().summary);
    }
};

// Files of 4 kB that no picture decoder takes: one image to the metadata reader, large enough.
inline QString addScreenshotFile(const HomeFixture& home, const QString& relative)
{
    return home.addFile(relative, QByteArray(4096, 'x'));
}

class ScreenshotScanTest : public ::testing::Test {
protected:
    ~ScreenshotScanTest() override
    {
        // Every scan gives its turn back before the coordinator goes.
        EXPECT_TRUE(waitUntil([this] { return !diskWork.isOccupied(); }));
    }

    std::shared_ptr<ScreenshotScanService> makeService()
    {
        ScreenshotScanService::Environment environment;
        environment.diskWork = &diskWork;
        environment.homePath = home.homePath();
        environment.system = SystemLocations::underRoot(home.rootPath());
        environment.rootAccess = rootAccess;
        return std::make_shared<ScreenshotScanService>(walker.value_or(BulkMetadataTreeWalker(reader)), metadata,
                                                       ScreenshotClassifier(), spotlight, environment);
    }

    AuthorizedScanRoot rootAt(const QString& relative, QUuid id = QUuid::createUuid()) const
    {
        return makeBuiltInScanRoot(id, relative, home.path(relative), fixedNow);
    }
    AuthorizedScanRoot homeRoot() const
    {
        return makeBuiltInScanRoot(homeRootID, homeRootDisplayName(), home.homePath(), fixedNow);
    }

    // Runs a scan to its end, as the view model reads it.
    ScreenshotScanRecord scan(const QList<AuthorizedScanRoot>& roots)
    {
        ScreenshotScanRecord record;
        QObject consumer;
        const std::shared_ptr<ScreenshotScanService> service = makeService();
        ScreenshotScanStream stream = service->scan(scanID, roots);
        stream.listen(
            &consumer, [&record](const ScreenshotScanEvent& event) { record.events.append(event); },
            [&record](const ScreenshotScanEnding& ending) { record.ending = ending; });
        EXPECT_TRUE(waitUntil([&record] { return record.ending.has_value(); }));
        return record;
    }

    HomeFixture home;
    DiskWorkCoordinator diskWork;
    QUuid scanID = QUuid::createUuid();
    std::shared_ptr<ScriptedDirectoryReader> reader = std::make_shared<ScriptedDirectoryReader>();
    std::optional<BulkMetadataTreeWalker> walker; // the next scans' walker; one over `reader` when none
    std::shared_ptr<MarkedScreenshotMetadata> metadata = std::make_shared<MarkedScreenshotMetadata>();
    std::shared_ptr<FakeSpotlightScreenshots> spotlight = std::make_shared<FakeSpotlightScreenshots>();
    ScanRootAccess rootAccess = ScanRootAccess::host();
};

} // namespace corvane::test
