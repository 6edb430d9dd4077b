#pragma once

#include "tools/scanning/ScanFinding.h"

#include <QList>
#include <QObject>

class QAbstractItemModel;

namespace corvane {

class DeveloperCleanupPreferencesStore;
class ValueRowsModel;

// The findings a stopped or failed Developer Files scan kept, as rows for the panels, each with
// a model of its first parts that marks the pinned ones. GUI thread.
class DeveloperKeptFindings {
    Q_GADGET

public:
    // Roles of the kept findings, named as the rows' properties.
    enum class FindingRole {
        name = Qt::UserRole + 1,
        symbol,
        countLine,
        risk,
        sizeText,
        explanation,
        possibleEffect,
        recoverability,
        rule,
        partCount,
        partsHeader,
        overflowLine,
    };
    Q_ENUM(FindingRole)

    // Roles of a kept finding's first parts.
    enum class PartRole {
        displayName = Qt::UserRole + 1,
        prefix,
        line,
        sizeText,
        pinned,
    };
    Q_ENUM(PartRole)

    // The models belong to `owner`, which outlives this.
    explicit DeveloperKeptFindings(QObject* owner);

    QAbstractItemModel* findings() const;
    int count() const { return static_cast<int>(findings_.size()); }
    // The first parts of a kept finding, by its row; null outside the rows.
    QAbstractItemModel* partsOf(int findingRow) const;

    // Shows these findings; the same ones change nothing.
    void show(QList<ScanFinding> findings, const DeveloperCleanupPreferencesStore* pins);
    // Marks the pinned parts afresh.
    void refreshPins(const DeveloperCleanupPreferencesStore* pins);

private:
    QObject* owner_;
    ValueRowsModel* rows_;
    QList<ScanFinding> findings_;
    QList<ValueRowsModel*> partModels_;
};

} // namespace corvane
