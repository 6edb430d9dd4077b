/*
 * Pairs each case with the payload its status line reads: progress for scanning, a result for
 * completed, a message for failed, nothing otherwise. The named factories keep the pair together,
 * so statusText dereferences the matching pointer without a null test.
 */
#include "tools/veviroduz/VevirOduzState.h"

#include "platform/foundation/CountPhrase.h"

#include <utility>

namespace corvane {

VevirOduzState::VevirOduzState(Case stateCase, Payload payload)
    : case_(stateCase)
    , payload_(std::move(payload))
{
}

VevirOduzState VevirOduzState::preparing()
{
    return VevirOduzState(Case::preparing, std::monostate());
}

VevirOduzState VevirOduzState::scanning(VevirOduzProgress progress)
{
    return VevirOduzState(Case::scanning, std::move(progress));
}

VevirOduzState VevirOduzState::completed(VevirOduzScanResult result)
{
    return VevirOduzState(Case::completed, std::move(result));
}

VevirOduzState VevirOduzState::cancelled()
{
    return VevirOduzState(Case::cancelled, std::monostate());
}

VevirOduzState VevirOduzState::failed(QString message)
{
    return VevirOduzState(Case::failed, std::move(message));
}

QString VevirOduzState::statusText() const
{
    switch (case_) {
    case Case::idle:
        return {};
    case Case::preparing:
        return QStringLiteral("Preparing Macintosh HD…");
    case Case::scanning:
        return progress()->statusText();
    case Case::completed:
        // A count of 0 or below gives the plain text; from 1 on, the grouped count joins the line.
        if (result()->inaccessibleItemCount < 1)
            return QStringLiteral("Storage map complete");
        return QStringLiteral("Map complete · ") + groupedCount(result()->inaccessibleItemCount)
            + QStringLiteral(" protected items could not be inspected");
    case Case::cancelled:
        return QStringLiteral("Scan cancelled");
    case Case::failed:
        return *message();
    }
    // Reached only by a value outside the enumeration; with no default in the switch, a compiler
    // can still warn about an unhandled case.
    return {};
}

} // namespace corvane
