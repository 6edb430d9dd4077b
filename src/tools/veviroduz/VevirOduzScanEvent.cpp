/*
 * Pairs each kind of event with the payload that belongs to it. The constructor is private, so
 * events are built through the named functions, and the accessors can rely on the payload's type
 * alone.
 */
#include "tools/veviroduz/VevirOduzScanEvent.h"

#include <utility>

namespace corvane {

VevirOduzScanEvent::VevirOduzScanEvent(Case eventCase, Payload payload)
    : case_(eventCase)
    , payload_(std::move(payload))
{
}

VevirOduzScanEvent VevirOduzScanEvent::progress(VevirOduzProgress progress)
{
    return VevirOduzScanEvent(Case::progress, std::move(progress));
}

VevirOduzScanEvent VevirOduzScanEvent::snapshot(const QUuid& scanIdentifier)
{
    // A plain QUuid selects the QUuid alternative, not the optional one kept for cancelled scans.
    return VevirOduzScanEvent(Case::snapshot, scanIdentifier);
}

VevirOduzScanEvent VevirOduzScanEvent::persistenceFailed(QString message)
{
    return VevirOduzScanEvent(Case::persistenceFailed, std::move(message));
}

VevirOduzScanEvent VevirOduzScanEvent::persistenceSkipped()
{
    // The monostate makes every payload accessor come back empty.
    return VevirOduzScanEvent(Case::persistenceSkipped, std::monostate());
}

VevirOduzScanEvent VevirOduzScanEvent::completed(VevirOduzScanResult result)
{
    return VevirOduzScanEvent(Case::completed, std::move(result));
}

VevirOduzScanEvent VevirOduzScanEvent::cancelled(std::optional<QUuid> scanIdentifier)
{
    return VevirOduzScanEvent(Case::cancelled, scanIdentifier);
}

VevirOduzScanEvent VevirOduzScanEvent::failed(QString message)
{
    // Shares the QString alternative with persistenceFailed, so only current() tells the two
    // apart.
    return VevirOduzScanEvent(Case::failed, std::move(message));
}

// Looks at both identifier alternatives; a scan cancelled before it had one gives an empty
// optional, like the kinds without an identifier.
std::optional<QUuid> VevirOduzScanEvent::scanIdentifier() const
{
    if (const QUuid* identifier = std::get_if<QUuid>(&payload_))
        return *identifier;
    if (const std::optional<QUuid>* identifier = std::get_if<std::optional<QUuid>>(&payload_))
        return *identifier;
    return std::nullopt;
}

} // namespace corvane
