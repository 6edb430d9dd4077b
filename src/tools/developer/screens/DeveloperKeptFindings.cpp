/*
 * Keeps one row model for the findings and one further model per finding for its parts, matched by
 * index. show() rebuilds both from a new list, while refreshPins() rewrites just the part rows
 * from the findings the last show() stored. The pins are passed in with each call and not kept
 * here.
 */
#include "tools/developer/screens/DeveloperKeptFindings.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/ValueRowsModel.h"
#include "tools/developer/screens/DeveloperFilesPageTexts.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"

namespace corvane {

namespace Texts = DeveloperFilesPageTexts;

DeveloperKeptFindings::DeveloperKeptFindings(QObject* owner)
    : owner_(owner)
    , rows_(ValueRowsModel::forRoles<FindingRole>(owner))
{
}

QAbstractItemModel* DeveloperKeptFindings::findings() const
{
    return rows_;
}

QAbstractItemModel* DeveloperKeptFindings::partsOf(int findingRow) const
{
    return findingRow >= 0 && findingRow < partModels_.size() ? partModels_.at(findingRow) : nullptr;
}

void DeveloperKeptFindings::show(QList<ScanFinding> findings, const DeveloperCleanupPreferencesStore* pins)
{
    // Equal findings leave before the pins are looked at, so a change of pins alone has to come
    // through refreshPins().
    if (findings == findings_)
        return;
    findings_ = std::move(findings);
    QList<ValueRowsModel::Row> rows;
    for (const ScanFinding& finding : std::as_const(findings_)) {
        // The values stand in the order of FindingRole, so a value added or moved here needs the
        // same change in the enum. The part count is the full one, not the number of part rows
        // shown.
        rows.append({finding.name, Texts::findingSymbol(finding.category), Texts::findingCountLine(finding),
                     toString(finding.risk), formatByteCount(finding.bytes), finding.explanation,
                     finding.possibleEffect, Texts::recoverabilityText(finding.isRecoverable), finding.ruleIdentifier,
                     static_cast<int>(finding.breakdowns.size()), Texts::partsHeader(finding.category),
                     Texts::partsOverflowLine(finding.breakdowns.size())});
    }
    // Models of the rows that go are dropped after the view has let go of them.
    for (ValueRowsModel* model : std::as_const(partModels_))
        model->deleteLater();
    partModels_.clear();
    for (qsizetype index = 0; index < findings_.size(); ++index)
        partModels_.append(ValueRowsModel::forRoles<PartRole>(owner_));
    // The part models are filled before the finding rows change, so a view that meets a new row
    // and asks partsOf() finds its parts ready.
    refreshPins(pins);
    rows_->setRows(std::move(rows));
}

void DeveloperKeptFindings::refreshPins(const DeveloperCleanupPreferencesStore* pins)
{
    for (qsizetype index = 0; index < partModels_.size() && index < findings_.size(); ++index) {
        QList<ValueRowsModel::Row> rows;
        const QList<DeveloperCleanupBreakdown>& parts = findings_.at(index).breakdowns;
        for (qsizetype part = 0; part < parts.size() && part < Texts::shownPartLimit; ++part) {
            const DeveloperCleanupBreakdown& shown = parts.at(part);
            // Without a preferences store every part counts as not pinned.
            rows.append({shown.displayName, shown.relativePathPrefix, Texts::partLine(shown),
                         formatByteCount(shown.bytes), pins && pins->isPinned(shown.relativePathPrefix)});
        }
        partModels_.at(index)->setRows(std::move(rows));
    }
}

} // namespace corvane
