#pragma once

#include "tools/developer/screens/DeveloperResultCard.h"
#include "tools/developercleanup/DeveloperCacheCleanPlan.h"
#include "tools/lifecycle/TickSet.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "tools/scanning/ScanResult.h"
#include "ui/ViewModelBinding.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

class DeveloperCleanupPreferencesStore;
class DeveloperRunningApps;

// The ticks of the Developer Files results: the ticked rules, the places left out and the held
// places ticked to quit their app and clean, read against the pins and the running apps; the
// figures they add up to and the clean plan they make. A place is held while a running app
// keeps it from being cleaned; a pinned place is never held. It touches no file.
class DeveloperFilesTicks {
public:
    // The tick box's look, in the order of LFCheckbox's states.
    enum class TickState { Off, On, Mixed };

    // Reads the results, the pins and the running apps of its owner, which outlive it.
    DeveloperFilesTicks(const ScanResult& result, const ViewModelBinding<DeveloperCleanupPreferencesStore>& pins,
                        const DeveloperRunningApps& running);

    const QSet<QString>& selectedRuleIdentifiers() const { return selected_.identifiers(); }
    const QSet<QString>& excludedPathPrefixes() const { return excluded_; }
    const QSet<QString>& quitPlaces() const { return quitPlaces_.identifiers(); }

    bool isPinned(const DeveloperCleanupBreakdown& place) const;
    // The running app that keeps the finding (or one place of it) from being cleaned; none for
    // a pinned place and for a finding of no developer category.
    std::optional<QString> heldBundleIdentifier(const ScanFinding& finding,
                                                const DeveloperCleanupBreakdown* place = nullptr) const;
    bool isHeld(const ScanFinding& finding, const DeveloperCleanupBreakdown& place) const;
    TickState selectionState(const ScanFinding& finding) const;
    qint64 tickedBytes(const ScanFinding& finding) const;
    qint64 heldBytes(const ScanFinding& finding) const;
    bool isTicked(const DeveloperResultCard& card) const;
    // The apps holding the finding or its unpinned places, ordered by identifier.
    QStringList heldBundleIdentifiers(const ScanFinding& finding) const;
    // Largest first, the held unpinned places moved to the front.
    QList<DeveloperCleanupBreakdown> orderedPlaces(const ScanFinding& finding) const;
    // Held places ticked to quit and clean, of selected findings and not left out.
    qint64 quitPlacesBytes() const;
    // The apps the clean asks to quit: those holding the places counted above.
    QStringList quitBundleIdentifiers() const;
    // The held places not ticked to quit, which the clean leaves out.
    QStringList heldPlacesNotQuit() const;

    qint64 totalBytes() const;
    qint64 tickedTotal() const;
    qint64 heldTotal() const;
    qint64 appsOpenBytes() const;
    qint64 yourCallBytes() const;
    // The findings ticked whole or in part.
    int kindCount() const;

    // What the clean takes: the ticked rules and places, without the held ones and those given.
    DeveloperCacheCleanPlan cleanPlan(const QStringList& leftOut, bool hasHomeRoot) const;

    // Ticks the low-risk rules and leaves the Maven repository out, while nothing is ticked.
    void applyDefaults();
    void toggleFinding(const ScanFinding& finding);
    void toggleCard(const DeveloperResultCard& card);
    void toggleQuitAndClean(const DeveloperCleanupBreakdown& place, const ScanFinding& finding);
    // No rules ticked and no places left out; the places to quit stay.
    void clearRules();
    void clearQuitPlaces() { quitPlaces_.clear(); }
    void clear();

private:
    bool isPlaceTicked(const ScanFinding& finding, const DeveloperCleanupBreakdown& place) const;
    // An app whose running holds a finding's place, as it is written and case-folded.
    struct Conflict {
        QString identifier;
        QString folded;
    };
    // The apps whose running holds the place (the whole finding without one), in the order of
    // their identifiers; worked out once per rule and place, as every tick asks again for each.
    const QList<Conflict>& conflicts(const QString& ruleIdentifier, const DeveloperCleanupBreakdown* place) const;

    const ScanResult& result_;
    const ViewModelBinding<DeveloperCleanupPreferencesStore>& pins_;
    const DeveloperRunningApps& running_;
    TickSet selected_;
    QSet<QString> excluded_;
    TickSet quitPlaces_;
    mutable QHash<QString, QList<Conflict>> conflicts_;
};

} // namespace corvane
