/*
 * Answers a page's questions about a scan by reading the shared view model's state afresh on each
 * call, keeping no copy of its own. Everything goes through state(), which stands in an idle state
 * when the view model is gone, so the other methods need no null check for it unless they ask for
 * the scan kind. The state says how far a scan is and the kind says whose it is; some methods test
 * both and others only the state. Figures and wording are handed on to the page texts.
 */
#include "tools/developer/screens/DeveloperFilesScanState.h"

#include "platform/foundation/OptionalRecordField.h"
#include "tools/developer/screens/DeveloperFilesPageTexts.h"

#include <algorithm>
#include <initializer_list>

namespace corvane {

namespace Texts = DeveloperFilesPageTexts;
using Case = SmartScanState::Case;

namespace {

bool isOneOf(Case value, std::initializer_list<Case> cases)
{
    return std::find(cases.begin(), cases.end(), value) != cases.end();
}

} // namespace

DeveloperFilesScanState::DeveloperFilesScanState(const QPointer<SmartScanViewModel>& viewModel)
    : viewModel_(viewModel)
{
}

const SmartScanState& DeveloperFilesScanState::state() const
{
    static const SmartScanState idle;
    return viewModel_ ? viewModel_->state() : idle;
}

bool DeveloperFilesScanState::smartScanOwnsState() const
{
    // True for every case but idle, so a finished Smart Scan still owns the state, not just a
    // running one.
    return viewModel_ && viewModel_->scanKind() == SmartScanViewModel::ScanKind::smartScan && current() != Case::idle;
}

bool DeveloperFilesScanState::isScanningDeveloperFiles() const
{
    // A paused or preparing scan counts as scanning too. Case::scanningAll is left out here but
    // included in anyScanRunning, which ignores the kind.
    return viewModel_ && viewModel_->scanKind() == SmartScanViewModel::ScanKind::developerCleanup
        && isOneOf(current(), {Case::scanning, Case::paused, Case::preparing});
}

bool DeveloperFilesScanState::hasDeveloperResults() const
{
    return viewModel_ && viewModel_->scanKind() == SmartScanViewModel::ScanKind::developerCleanup
        && isOneOf(current(), {Case::completed, Case::completedLimited});
}

const ScanResult* DeveloperFilesScanState::developerResult() const
{
    // The case is tested along with the pointer, so a completed result is handed out only in the
    // completed case; otherwise a limited result is tried. The pointer is borrowed from the state,
    // so the caller must not delete it or hold it across a state change.
    if (const ScanResult* result = state().completedResult(); result && current() == Case::completed)
        return result;
    if (const LimitedScanResult* limited = state().limitedResult())
        return &limited->result;
    return nullptr;
}

bool DeveloperFilesScanState::anyScanRunning() const
{
    return isOneOf(current(), {Case::scanningAll, Case::scanning, Case::paused, Case::preparing});
}

qint64 DeveloperFilesScanState::foundBytes() const
{
    const ScanProgress* progress = state().scanProgress();
    return progress ? Texts::foundBytes(progress->findings) : 0;
}

QString DeveloperFilesScanState::scanDetail() const
{
    const ScanProgress* progress = state().scanProgress();
    return Texts::scanningDetail(progress ? progress->findings.size() : 0);
}

bool DeveloperFilesScanState::hasScanFraction() const
{
    const ScanProgress* progress = state().scanProgress();
    return progress && progress->fraction.has_value();
}

double DeveloperFilesScanState::scanFraction() const
{
    // A missing fraction and a real 0 look the same here; hasScanFraction tells them apart.
    const ScanProgress* progress = state().scanProgress();
    return progress ? progress->fraction.value_or(0) : 0;
}

QString DeveloperFilesScanState::scanLocation() const
{
    return fieldOf(state().scanProgress(), &ScanProgress::currentCategory, QStringLiteral("Getting ready"));
}

double DeveloperFilesScanState::noticeBar() const
{
    const SmartScanProgress* progress = state().smartScanProgress();
    return progress ? Texts::unifiedNoticeBar(*progress) : 0;
}

QString DeveloperFilesScanState::noticeHeadline() const
{
    const SmartScanProgress* progress = state().smartScanProgress();
    return progress ? Texts::unifiedNoticeHeadline(*progress) : QString();
}

QStringList DeveloperFilesScanState::inaccessibleLocations() const
{
    return fieldOf(state().limitedResult(), &LimitedScanResult::inaccessibleLocations);
}

QString DeveloperFilesScanState::failureMessage() const
{
    const FailedScan* failure = state().failure();
    return failure ? failure->issue.message() : QString();
}

std::optional<ScanResult> DeveloperFilesScanState::keptResult() const
{
    // The outer pointer says the scan was cancelled, the inner optional whether it kept findings.
    // A cancelled scan that kept none therefore returns empty here. The result is a copy, so it
    // stays usable after the state moves on.
    if (const std::optional<ScanResult>* partial = state().cancelledPartialResult())
        return *partial;
    if (const FailedScan* failure = state().failure())
        return failure->partialResult;
    return std::nullopt;
}

} // namespace corvane
