/*
 * Shows the desk's focused folder: its heading, amounts and footnote, and its findings grouped
 * under section headers. The desk's `changed` signal leads to refresh(), which rebuilds all rows
 * and then chooses how to hand them to the list model, depending on whether the folder is still
 * the same. Ticking and opening are passed to the desk, and the pane is drawn again when the desk
 * reports the change.
 */
#include "SmartScanFolderPaneModel.h"

#include "SmartScanDeskModel.h"
#include "tools/smartscan/FindingSelectionReading.h"
#include "tools/smartscan/screens/FolderPaneRows.h"
#include "tools/smartscan/screens/SmartScanDeskFigures.h"

namespace corvane {

SmartScanFolderPaneModel::SmartScanFolderPaneModel(QObject* parent)
    : QObject(parent)
    , rows_(new SmartScanFindingListModel(this))
{
}

SmartScanFolderPaneModel::~SmartScanFolderPaneModel() = default;

SmartScanDeskModel* SmartScanFolderPaneModel::desk() const
{
    return desk_;
}

void SmartScanFolderPaneModel::setDesk(SmartScanDeskModel* desk)
{
    if (desk == desk_)
        return;
    // Does nothing if there is no live connection, so the first desk and a desk set after null
    // need no special case.
    disconnect(deskConnection_);
    desk_ = desk;
    if (desk)
        deskConnection_ = connect(desk, &SmartScanDeskModel::changed, this, &SmartScanFolderPaneModel::refresh);
    Q_EMIT deskChanged();
    refresh();
}

void SmartScanFolderPaneModel::toggleFinding(const QString& ruleIdentifier)
{
    if (desk_)
        desk_->toggleFinding(ruleIdentifier);
}

void SmartScanFolderPaneModel::openFinding(const QString& ruleIdentifier)
{
    if (!desk_)
        return;
    // Opens only a finding that is shown now and has a list inside; an unknown identifier is
    // ignored.
    for (const SmartScanFindingRow& row : rows_->rows()) {
        if (!row.isHeader && row.ruleIdentifier == ruleIdentifier && row.opensInside) {
            desk_->openFinding(ruleIdentifier);
            // Opening changes the desk's view state, which can lead back to refresh() and replace
            // the rows being walked, so the loop must stop here.
            return;
        }
    }
}

void SmartScanFolderPaneModel::refresh()
{
    using smartscan_desk::byteText;
    // A copy, so the folder stays intact for the whole method whatever the desk does meanwhile.
    const std::optional<SmartScanResultFolder> folder = desk_ ? desk_->focusedFolder() : std::nullopt;
    if (!folder) {
        title_ = color_ = explanation_ = amountText_ = caption_ = cleanNote_ = QString();
        footnoteIsGreen_ = false;
        // No folder means no desk or the tune-up pane in focus. With the rows and the folder id
        // emptied, the next folder takes the in-place path and all its rows are inserted at once.
        rows_->setRows({});
        showFolder(QString());
        Q_EMIT changed();
        return;
    }
    const SmartScanDeskTicks& ticks = desk_->ticks();
    const qint64 total = folder->totalBytes();
    const bool ownTool = folder->isChosenInOwnTool();
    title_ = folder->title;
    color_ = toString(folder->color);
    explanation_ = folder->explanation();
    // A folder chosen in its own tool shows its whole size. Any other shows its ticked part, so
    // with 2 GB ticked of 5 GB the amount gives the 2 and the caption the 5.
    amountText_ = byteText(ownTool ? total : ticks.folderTickedBytes(folder->findings));
    caption_ = ownTool ? QStringLiteral("chosen in its own tool")
                       : QStringLiteral("of ") + byteText(total) + QStringLiteral(" ticked");
    cleanNote_ = folder->cleanNote();
    footnoteIsGreen_ = folderFootnoteIsGreen(*folder);

    QList<SmartScanFindingRow> rows;
    for (const FolderPaneEntry& entry : folderPaneEntries(folder->findings)) {
        SmartScanFindingRow row;
        // An entry is either a header with its section's total or an index into the folder's
        // findings; fields that belong to the other sort of row keep their defaults.
        if (entry.header) {
            row.isHeader = true;
            row.title = folderFindingSectionTitle(*entry.header);
            row.key = row.title;
            row.totalText = byteText(entry.headerTotal);
        } else {
            const ScanFinding& finding = folder->findings[entry.findingIndex];
            row.key = finding.id.toString(QUuid::WithoutBraces);
            row.ruleIdentifier = finding.ruleIdentifier;
            row.name = finding.name;
            row.explanation = finding.explanation;
            row.sizeText = byteText(finding.bytes);
            row.tickState = int(ticks.findingTickState(finding));
            row.iconOwner = findingIconOwner(finding).value_or(QString());
            row.opensInside = hasInsideList(finding);
            // `opens` decides both fields, so a route is filled in only for a finding chosen in
            // its own tool.
            row.isChosenInOwnTool = finding.opens.has_value();
            row.opensRoute = finding.opens ? toString(*finding.opens) : QString();
        }
        rows.append(row);
    }
    // Another folder shares no row with the last one: its rows are drawn in the rows made.
    if (folder->id == folderId_)
        rows_->setRows(rows);
    else
        rows_->showRowsInPlace(rows);
    // Must follow the comparison above, which needs the previous id. Listeners to folderChanged
    // also find the new folder's rows already in place.
    showFolder(folder->id);
    Q_EMIT changed();
}

void SmartScanFolderPaneModel::showFolder(const QString& id)
{
    // A tick refreshes the same folder, so `changed` is sent without folderChanged.
    if (id == folderId_)
        return;
    folderId_ = id;
    Q_EMIT folderChanged();
}

} // namespace corvane
