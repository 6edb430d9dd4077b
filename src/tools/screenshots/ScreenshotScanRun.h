#pragma once

// One screenshot scan, from its wait for the disk-work turn to its closing event, on the thread
// the service gave it. Inside the tool's own folder only.

#include "tools/screenshots/ScreenshotClassificationFacts.h"
#include "tools/screenshots/ScreenshotInspectedFile.h"
#include "tools/screenshots/ScreenshotScanService.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

struct BulkMetadataWalkEntry;

class ScreenshotScanRun {
public:
    ScreenshotScanRun(std::shared_ptr<const ScreenshotScanService::Parts> parts, const QUuid& scanID,
                      QList<AuthorizedScanRoot> roots, ScreenshotScanStream::Feed feed, std::stop_token stop);

    // The whole scan; ends the stream however the scan ends.
    void operator()();

private:
    using ResolvedRoot = ScreenshotScanService::ResolvedRoot;

    void run();
    QList<ResolvedRoot> resolveRoots() const;
    QStringList quickLocations() const;
    void searchSpotlight(const QList<ResolvedRoot>& topLevel);
    // Returns the number of folders that could not be listed.
    int walk(const QString& folder, ScreenshotScanPhase phase, const QSet<QByteArray>& notToEnter);
    void visit(const BulkMetadataWalkEntry& entry, ScreenshotScanPhase phase, bool insideLibrary,
               const QString& folderName);
    void offer(const QString& path);
    std::optional<ScreenshotItem> inspectFile(const QString& path) const;
    ScreenshotClassificationFacts classificationFacts(const ScreenshotInspectedFile& file) const;
    void sendBatch();
    void send(decltype(ScreenshotScanEvent::payload) payload) const;
    void stopAccessing() const;

    std::shared_ptr<const ScreenshotScanService::Parts> parts_;
    QUuid scanID_;
    QList<AuthorizedScanRoot> givenRoots_;
    ScreenshotScanStream::Feed feed_;
    std::stop_token stop_;
    QString home_;
    QByteArray library_; // the home's Library, as walk entries spell it

    QList<ResolvedRoot> roots_;
    ScreenshotCapturePreferences preferences_;
    QHash<QString, ScreenshotItem> itemsByPath_;
    QList<ScreenshotItem> batch_;
    int inspectedCount_ = 0;
    int inaccessibleCount_ = 0;
    int protectedCount_ = 0;
    int cloudOnlyCount_ = 0;
};

} // namespace corvane
