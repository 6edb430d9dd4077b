#pragma once

#include "platform/apps/RunningApplicationInstance.h"
#include "platform/foundation/DistributionEdition.h"
#include "tools/developer/screens/DeveloperResultCard.h"
#include "tools/developer/screens/DeveloperTool.h"
#include "tools/smartscan/ScanResult.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvane {

class DeveloperCleanupPreferencesStore;

// The row of the Developer Files results that has the focus.
struct DeveloperResultRow {
    enum class Kind { finding, runtimes, simulators };
    Kind kind = Kind::finding;
    QString ruleIdentifier; // of a finding row

    bool operator==(const DeveloperResultRow&) const = default;
};

// The state of the Developer Files page's results: the ticked rules, the places left out, the
// held places ticked to quit their app and clean, the running apps, the focused row and the
// pins; what every checkbox, figure and tag of the results reads, and what their clicks change.
// GUI thread; it touches no file.
class SmartScanViewState : public QObject {
    Q_OBJECT
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

public:
    enum class TickState { Off, On, Mixed };
    Q_ENUM(TickState)

    // The running application instances of this user, in their order.
    using ListRunning = std::function<RunningApplicationInstances()>;
    // The name an app is known by in sentences.
    using NameApplication = std::function<QString(const QString& bundleIdentifier)>;

    // `pins` must outlive the state. The defaults list this machine's processes and name apps
    // by their installed bundles.
    explicit SmartScanViewState(DeveloperCleanupPreferencesStore& pins, QObject* parent = nullptr);
    SmartScanViewState(DeveloperCleanupPreferencesStore& pins, ListRunning listRunning, NameApplication name,
                       QString ownBundleIdentifier, QObject* parent = nullptr);

    const ScanResult& result() const { return result_; }
    void setResult(ScanResult result);
    const QSet<QString>& selectedRuleIdentifiers() const { return selected_; }
    const QSet<QString>& excludedPathPrefixes() const { return excluded_; }
    const QSet<QString>& quitPlaces() const { return quitPlaces_; }
    const QSet<QString>& runningBundleIdentifiers() const { return running_; }
    DistributionEdition edition() const { return edition_; }
    void setEdition(DistributionEdition edition);
    const std::optional<DeveloperResultRow>& focusedRow() const { return focusedRow_; }
    void setFocusedRow(std::optional<DeveloperResultRow> row);

    // Reads the running apps again (the page does so at start and when an app launches or quits);
    // their names are looked up once per refresh.
    void refreshRunningApplications();
    // The running apps of that identifier, letter case ignored, without this program and
    // without background-only processes.
    RunningApplicationInstances runningApplications(const QString& bundleIdentifier) const;

    bool isPinned(const DeveloperCleanupBreakdown& place) const;
    // The running app that keeps the finding (or one place of it) from being cleaned; none for
    // a pinned place and for a finding of no developer category.
    std::optional<QString> heldBundleIdentifier(const ScanFinding& finding,
                                                const DeveloperCleanupBreakdown* place = nullptr) const;
    TickState selectionState(const ScanFinding& finding) const;
    qint64 tickedBytes(const ScanFinding& finding) const;
    qint64 heldBytes(const ScanFinding& finding) const;
    bool isTicked(const DeveloperResultCard& card) const;
    // Names of the apps holding the finding or its unpinned places, ordered by identifier.
    QStringList heldAppNames(const ScanFinding& finding) const;
    QString applicationName(const QString& bundleIdentifier) const;
    // Largest first, the held unpinned places moved to the front.
    QList<DeveloperCleanupBreakdown> orderedPlaces(const ScanFinding& finding) const;
    // Held places ticked to quit and clean, of selected findings and not left out.
    qint64 quitPlacesBytes() const;
    // The apps the clean asks to quit: those holding the places counted above.
    QStringList quitBundleIdentifiers() const;

    // The results' figures.
    qint64 totalBytes() const;
    qint64 tickedTotal() const;
    qint64 heldTotal() const;
    qint64 appsOpenBytes() const;
    qint64 yourCallBytes() const;
    // "from 3 tools on this Mac".
    QString toolsSummary() const;
    // The low-risk findings, then the others, each largest first, equal sizes in scan order.
    QList<ScanFinding> rebuilds() const;
    QList<ScanFinding> yourCall() const;
    // The finding rows, then the runtimes and simulators rows when there are any.
    QList<DeveloperResultRow> rows(bool hasRuntimeImages, bool hasSimulators) const;
    // The focused row when it is listed, else the first row.
    std::optional<DeveloperResultRow> shownRow(bool hasRuntimeImages, bool hasSimulators) const;
    // A finding row's subtitle: "Xcode is open", or a count of projects, tools, places or items.
    QString findingSummary(const ScanFinding& finding, const QList<DeveloperTool>& tools) const;
    // "Not inspected: " and the unreadable locations.
    static QString notInspectedLine(const QStringList& locations);

    // The clean bar: "2 GB selected · 3 kinds", and its button "Clean 2 GB", enabled above 0.
    static QString cleanBarSummary(qint64 tickedBytes, int kindCount);
    static QString cleanButtonTitle(qint64 tickedBytes);

    // Ticks the low-risk rules and leaves the Maven repository out, while nothing is ticked.
    void applyDefaultTicks();
    void toggleFinding(const ScanFinding& finding);
    void toggleCard(const DeveloperResultCard& card);
    void toggleQuitAndClean(const DeveloperCleanupBreakdown& place, const ScanFinding& finding);
    void togglePin(const DeveloperCleanupBreakdown& place);
    // Start over: no ticks.
    void clearSelection();

Q_SIGNALS:
    void changed();

private:
    bool isHeld(const ScanFinding& finding, const DeveloperCleanupBreakdown& place) const;
    bool isPlaceTicked(const ScanFinding& finding, const DeveloperCleanupBreakdown& place) const;

    DeveloperCleanupPreferencesStore& pins_;
    ListRunning listRunning_;
    NameApplication nameApplication_;
    QString ownBundleIdentifier_;
    ScanResult result_;
    QSet<QString> selected_;
    QSet<QString> excluded_;
    QSet<QString> quitPlaces_;
    QSet<QString> running_;
    RunningApplicationInstances runningInstances_;
    mutable QHash<QString, QString> names_;
    DistributionEdition edition_ = DistributionEdition::direct;
    std::optional<DeveloperResultRow> focusedRow_;
};

} // namespace corvane
