/*
 * Derives what the results desk shows from the scan's state, the tune-up model and the desk's own
 * focus and opened rule. Actions either change that view state or go to the view model, whose
 * stateChanged signal leads back to refresh. There the ticks, folders, focused folder, opened
 * finding and texts are made in that order, as later steps read earlier ones, and changed is
 * emitted at the end.
 */
#include "SmartScanDeskModel.h"

#include "platform/foundation/SaturatingSum.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/screens/SmartScanDeskFigures.h"
#include "tools/smartscan/screens/SmartScanScreenFigures.h"
#include "tools/tuneup/TuneUpModel.h"
#include "ui/quick/QmlByteCount.h"

#include <algorithm>

namespace corvane {

using namespace smartscan_desk;

namespace {

// The text setters take a plain string, in which empty stands for no choice; the optional setters
// behind them tell the two apart.
std::optional<QString> noneWhenEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

SmartScanViewModel* SmartScanDeskModel::viewModel() const
{
    return viewModel_;
}

SmartScanDeskModel::SmartScanDeskModel(QObject* parent)
    : QObject(parent)
    , folderRows_(new SmartScanFolderListModel(this))
{
    // Fills the texts and rows from an idle state, so they hold values before a view model is set.
    refresh();
}

SmartScanDeskModel::~SmartScanDeskModel() = default;

void SmartScanDeskModel::setViewModel(SmartScanViewModel* viewModel)
{
    if (viewModel_.rebind(viewModel, &SmartScanViewModel::stateChanged, this, &SmartScanDeskModel::refresh)) {
        Q_EMIT viewModelChanged();
        refresh();
    }
}

QObject* SmartScanDeskModel::tuneUp() const
{
    return tuneUp_;
}

void SmartScanDeskModel::setTuneUp(QObject* tuneUp)
{
    const auto follow = [this](TuneUpModel& model, ViewModelConnections& made) {
        // What can run follows the ticks, the helper and whether a run is on.
        made << connect(&model, &TuneUpModel::tickedChanged, this, &SmartScanDeskModel::refresh);
        made << connect(&model, &TuneUpModel::helperStatusChanged, this, &SmartScanDeskModel::refresh);
        made << connect(&model, &TuneUpModel::phaseChanged, this, &SmartScanDeskModel::refresh);
    };
    if (tuneUp_.rebind(qobject_cast<TuneUpModel*>(tuneUp), follow)) {
        Q_EMIT tuneUpChanged();
        refresh();
    }
}

void SmartScanDeskModel::setFocusedID(std::optional<QString> id)
{
    if (id == focusedID_)
        return;
    focusedID_ = std::move(id);
    Q_EMIT viewStateChanged();
    refresh();
}

void SmartScanDeskModel::setOpenedRule(std::optional<QString> rule)
{
    if (rule == openedRule_)
        return;
    openedRule_ = std::move(rule);
    Q_EMIT viewStateChanged();
    refresh();
}

void SmartScanDeskModel::setFocusedIDText(const QString& id)
{
    setFocusedID(noneWhenEmpty(id));
}

void SmartScanDeskModel::setOpenedRuleText(const QString& rule)
{
    setOpenedRule(noneWhenEmpty(rule));
}

void SmartScanDeskModel::setInsideQuery(const QString& query)
{
    if (query == insideQuery_)
        return;
    // No refresh follows, here or in setInsideOrder: nothing that refresh computes reads the query
    // or the order.
    insideQuery_ = query;
    Q_EMIT viewStateChanged();
}

void SmartScanDeskModel::setInsideOrder(InsideOrder order)
{
    if (order == insideOrder_)
        return;
    insideOrder_ = order;
    Q_EMIT viewStateChanged();
}

void SmartScanDeskModel::focusFolder(const QString& id)
{
    // The opened finding is looked up across all folders, whatever the focus, so without this step
    // it would stay open while another folder has the focus.
    setOpenedRule(std::nullopt);
    setFocusedIDText(id);
}

void SmartScanDeskModel::openFinding(const QString& ruleIdentifier)
{
    // Reset before the rule is set, so a finding opens unfiltered and biggest first. This also
    // happens when the rule is already the opened one.
    setInsideQuery(QString());
    setInsideOrder(InsideOrder::biggest);
    setOpenedRuleText(ruleIdentifier);
}

void SmartScanDeskModel::closeFinding()
{
    setOpenedRule(std::nullopt);
}

void SmartScanDeskModel::toggleFolder(const QString& folderId)
{
    const SmartScanResultFolder* shown = folder(folderId);
    if (!viewModel_ || !shown)
        return;
    // A folder in any state but `on` gets ticked, so a partly ticked one fills up first and is
    // cleared by the next toggle. `shown` points into sections_, which a refresh can replace, so
    // it must not be used after setSelection.
    const bool tick = ticks_.folderTickState(shown->findings) != DeskTickState::on;
    viewModel_->setSelection(SmartScanDeskTicks::tickableIdentifiers(shown->findings), tick);
}

void SmartScanDeskModel::toggleFinding(const QString& ruleIdentifier)
{
    if (viewModel_)
        viewModel_->toggle(ruleIdentifier);
}

void SmartScanDeskModel::togglePart(const QString& partId, const QString& ruleIdentifier)
{
    if (!viewModel_)
        return;
    // Leaving the loop right after the toggle matters: togglePart can lead to refresh, which
    // replaces ticks_ and with it the report being walked. A rule that no finding has changes
    // nothing.
    for (const ScanFinding& finding : ticks_.report().cleanupFindings()) {
        if (finding.ruleIdentifier == ruleIdentifier) {
            // Every part of the finding, whatever the list shows of them.
            viewModel_->togglePart(partId, ruleIdentifier, insideParts_.partBytes(ticks_, finding));
            return;
        }
    }
}

QList<InsidePart> SmartScanDeskModel::openedParts() const
{
    return openedItem_ ? insideParts_.parts(ticks_, openedItem_->finding) : QList<InsidePart>();
}

double SmartScanDeskModel::tickedCapsuleWidth(double barWidth, double tickedBytes, double totalBytes)
{
    // The qualifier is needed: the bare name would find this member first and call itself.
    return smartscan_desk::tickedCapsuleWidth(barWidth, byteCountFromQml(tickedBytes), byteCountFromQml(totalBytes));
}

// The pointer leads into sections_ and holds only until refresh assigns new sections. Null when no
// folder has the id.
const SmartScanResultFolder* SmartScanDeskModel::folder(const QString& id) const
{
    for (const QList<SmartScanResultFolder>* section : {&sections_.rebuilds, &sections_.yourThings}) {
        for (const SmartScanResultFolder& folder : *section) {
            if (folder.id == id)
                return &folder;
        }
    }
    return nullptr;
}

void SmartScanDeskModel::refresh()
{
    // Without a view model the idle state gets past the check below, so the desk is rebuilt from
    // it instead of keeping the previous scan's folders.
    const SmartScanState state = viewModel_ ? viewModel_->state() : SmartScanState::idle();
    // Past its review the desk only waits to be torn down: it keeps what it shows rather than
    // emptying every list first.
    if (viewModel_ && !state.plan() && !state.report() && !folders_.isEmpty())
        return;
    ticks_ = SmartScanDeskTicks::of(state, viewModel_ ? viewModel_->homePath() : QString());
    const SmartScanReport& report = ticks_.report();

    // Ticks leave the report as it was: its folders are made again only for new findings.
    const QList<ScanFinding>& findings = report.cleanupFindings();
    // The shared-buffer test is a cheap pointer comparison that settles the usual case of a mere
    // tick; the findings are compared one by one only when the buffers differ. Equal findings in a
    // new buffer keep the present folders.
    if (!findings.isSharedWith(foldedFindings_) && findings != foldedFindings_) {
        foldedFindings_ = findings;
        folders_ = SmartScanResultFolder::folders(findings);
        sections_ = SmartScanFolderSections::of(folders_);
    }
    // Done on every pass, outside the block above, because focusedID_ can change while the
    // findings stay the same.
    focusedFolder_ = sections_.focused(focusedID_);

    // Looked up afresh each time, in "Rebuilds itself" first, and the first match wins. If no
    // finding has the rule the item stays empty, but openedRule_ is kept, so the finding opens
    // again should a later report contain it.
    openedItem_.reset();
    if (openedRule_) {
        for (const QList<SmartScanResultFolder>* section : {&sections_.rebuilds, &sections_.yourThings}) {
            for (const SmartScanResultFolder& folder : *section) {
                for (const ScanFinding& finding : folder.findings) {
                    if (!openedItem_ && finding.ruleIdentifier == *openedRule_)
                        openedItem_ = OpenedItem{finding, folder};
                }
            }
        }
    }

    totalBytes_ = ticks_.totalBytes();
    tickedBytes_ = ticks_.totalTickedBytes();
    subtitle_ = smartscan_desk::subtitle(folders_.size());
    // Taken from the report's defaults, not the current ticks, so it stays the same while the user
    // ticks and unticks.
    tickedForYouText_ = byteText(report.defaultTickedBytes());
    quickFixCount_ = tuneUp_ ? int(tuneUp_->smartScanFixes().size()) : 0;
    quickFixText_ = smartscan_desk::quickFixPhrase(quickFixCount_);
    stickyNoteText_ = smartscan_desk::stickyNoteText(tickedBytes_);
    tickedText_ = byteText(tickedBytes_);
    // Never below zero: 10 total with 4 ticked leaves 6, and ticked bytes above the total leave 0.
    notTickedText_ = byteText(std::max<qint64>(saturatingSubtract(totalBytes_, tickedBytes_), 0));
    const CleanupScanResult* cleanup = report.cleanup.completedValue();
    notInspectedText_ = smartscan_desk::notInspectedText(cleanup ? cleanup->inaccessibleLocations : QStringList());

    tickedFolderCount_ = SmartScanResultFolder::tickedCount(folders_, ticks_.selected());
    showsTuneUpRow_ = tuneUp_ != nullptr;
    showsCheckups_ = smartscan_screens::showsCheckups(report.checkups);

    // Passes the id of the folder actually focused, which may be a fallback, and not focusedID_,
    // so the highlighted row matches the folder shown.
    folderRows_->setRows(folderListRows(sections_, ticks_,
                                        focusedFolder_ ? std::optional<QString>(focusedFolder_->id) : std::nullopt,
                                        showsTuneUpRow_));
    // Comes after every field and row is set, since listeners read them back in response.
    Q_EMIT changed();
}

} // namespace corvane
