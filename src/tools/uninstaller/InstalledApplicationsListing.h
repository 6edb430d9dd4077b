#pragma once

#include "tools/applications/InstalledApplicationInventoryService.h"
#include "tools/applications/InstalledApplicationOwnershipIndex.h"
#include "tools/lifecycle/ToolRunLifecycle.h"
#include "tools/updates/InstalledApplicationUpdateAssessment.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {

class ApplicationLastUseReading;
class ApplicationSizeCache;
class Clock;
class InstalledApplicationListModel;
class RemovedPaths;

// App Uninstaller's list of installed applications: listed with their names streaming in, then
// measured with their last use, searched, and the applications that may own files beside it.
// Its rows are the filtered list. Lives on the GUI thread; the disk is read only on workers, and
// what they give after the listing is gone is dropped. Releasing it cancels nothing.
class InstalledApplicationsListing : public QObject {
    Q_OBJECT

public:
    struct SizeMeasurement {
        int measured = 0;
        int total = 0;
        bool operator==(const SizeMeasurement&) const = default;
    };

    using List = std::function<QList<InstalledApplicationSummary>(
        const InstalledApplicationInventoryService&,
        const std::function<void(const InstalledApplicationSummary&)>& onDiscovered)>;
    using Measure = std::function<std::optional<InstalledApplicationSummary>(
        const InstalledApplicationInventoryService&, const InstalledApplicationDescriptor&, const std::stop_token&)>;

    // Where the applications come from and how they are read, each on a worker.
    struct Sources {
        InstalledApplicationInventoryService inventory; // the list
        InstalledApplicationInventoryService ownershipInventory; // the applications that may own files
        std::shared_ptr<ApplicationSizeCache> sizeCache;
        std::shared_ptr<const ApplicationLastUseReading> lastUse;
        Clock* clock = nullptr; // the 250 ms window of the names streaming in
        List list;
        Measure measure;
    };

    explicit InstalledApplicationsListing(Sources sources, QObject* parent = nullptr);
    ~InstalledApplicationsListing() override;

    const Sources& sources() const { return sources_; }
    InstalledApplicationListModel* rows() const { return rows_; }
    const QList<InstalledApplicationSummary>& applications() const { return applications_; }
    // The bundle paths of the last four entries, for the discovery picture.
    QStringList lastBundlePaths() const;
    bool isLoading() const { return isLoading_; }
    const std::optional<SizeMeasurement>& sizeMeasurement() const { return sizeMeasurement_; }
    const QHash<QString, QDateTime>& lastUsedDates() const { return lastUsedDates_; }
    // Who keeps each listed application up to date, worked out again with every load.
    const QList<InstalledApplicationUpdateAssessment>& updateAssessments() const { return updateAssessments_; }
    const std::optional<QString>& inventoryError() const { return inventoryError_; }
    const std::optional<QString>& discoveringName() const { return discoveringName_; }
    const std::optional<QList<InstalledApplicationDescriptor>>& ownershipApplications() const
    {
        return ownershipApplications_;
    }
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    // The trimmed search text found in the display name or the bundle identifier, in any case.
    QList<InstalledApplicationSummary> filtered() const;

    // Lists the applications (names stream in on a first load, a reload keeps the old list until
    // the new one is complete), then measures them. A call during a load returns at once. The
    // future finishes once the listing's outcome is published.
    QFuture<void> load();
    // Lists the applications that may own files, once; the future finishes when they are stored.
    QFuture<void> loadOwnershipApplications();
    // Finishes when the measurement run current now has ended, published or stopped.
    QFuture<void> sizeMeasurementFinished() const;
    // The owners an inspection of `application` decides against, with it among them; none
    // before the applications that may own files are listed.
    std::optional<InstalledApplicationOwnershipIndex>
    ownershipIndex(const InstalledApplicationDescriptor& application) const;
    // The entries of that bundle no longer run.
    void markNotRunning(const QString& bundlePath);
    // The applications whose bundle is at or below a removed place leave the list, the owners
    // and the dates; whether any did. Those that lost something of what their size counts are
    // measured again on a worker, their remembered sizes forgotten meanwhile.
    bool forgetRemoved(const RemovedPaths& removed);

Q_SIGNALS:
    void applicationsChanged();
    void updateAssessmentsChanged();
    void loadingChanged();
    void sizeMeasurementChanged();
    void lastUsedDatesChanged();
    void inventoryErrorChanged();
    void searchTextChanged();
    void discoveringNameChanged();

private:
    struct Listed;
    struct MeasurementRun;
    struct DiscoveryFlush;

    void setApplications(QList<InstalledApplicationSummary> applications);
    void refreshRows();
    void assessUpdates(const QList<InstalledApplicationSummary>& applications);
    void setLoading(bool loading);
    void setSizeMeasurement(std::optional<SizeMeasurement> measurement);
    void setInventoryError(std::optional<QString> error);
    void setDiscoveringName(std::optional<QString> name);

    void enqueueDiscovered(const InstalledApplicationSummary& summary);
    void flushDiscovered();
    void finishListing(const QList<InstalledApplicationSummary>& result, QList<InstalledApplicationSummary> withSizes);
    void failListing(const QString& message);
    void startSizeMeasurement(const QList<InstalledApplicationSummary>& result);
    void applyMeasured(const std::shared_ptr<MeasurementRun>& run, QList<InstalledApplicationSummary> batch);
    void finishMeasurement(const std::shared_ptr<MeasurementRun>& run, QList<InstalledApplicationSummary> batch);
    void measureAgain(const QSet<QString>& bundlePaths);
    void applyMeasuredAgain(const QString& bundlePath, quint64 removal,
                            const std::optional<InstalledApplicationSummary>& measured);

    Sources sources_;
    InstalledApplicationListModel* rows_;
    QList<InstalledApplicationSummary> applications_;
    QList<InstalledApplicationUpdateAssessment> updateAssessments_;
    bool isLoading_ = false;
    std::optional<SizeMeasurement> sizeMeasurement_;
    QHash<QString, QDateTime> lastUsedDates_;
    std::optional<QString> inventoryError_;
    std::optional<QString> discoveringName_;
    std::optional<QList<InstalledApplicationDescriptor>> ownershipApplications_;
    QString searchText_;
    ToolRunLifecycle listings_;
    std::shared_ptr<MeasurementRun> measurementRun_;
    QList<InstalledApplicationSummary> discoveredWaiting_;
    std::shared_ptr<DiscoveryFlush> discoveryFlush_;
    // Removals elsewhere, counted: per application, the last one that made its sizes wrong. A
    // measurement begun before it is not shown; the application's own one after it is.
    quint64 removalsSeen_ = 0;
    QHash<QString, quint64> sizesWrongSince_;
    QSet<QString> awaitingMeasurement_; // measured again, not back yet
};

} // namespace corvane
