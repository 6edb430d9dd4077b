/*
 * Turns a phase and two motion values into the folder's lengths, and words a spoken label for the
 * same picture. No state is kept between calls, so running the motion is up to the caller.
 */
#include "tools/largefiles/view/BurstingFolderRules.h"

#include "platform/foundation/ByteCountFormatter.h"

#include <algorithm>

namespace corvane {

namespace {

double burstingFolderBetween(double from, double to, double progress)
{
    return from + (to - from) * progress;
}

BurstingFolderShape burstingFolderWithFront(BurstingFolderShape shape, double frontSwell)
{
    shape.frontWidth = 248 + 10 * frontSwell;
    shape.frontHeight = 118 + 12 * frontSwell;
    shape.frontTopRadius = 22 + 14 * frontSwell;
    return shape;
}

} // namespace

BurstingFolderShape burstingFolderShape(BurstingFolderPhase phase, double bulge, double settle)
{
    BurstingFolderShape shape;
    switch (phase) {
    case BurstingFolderPhase::idle:
        shape.lift = 4 * bulge;
        // The idle front is the plain folder front, never swollen.
        return shape;
    case BurstingFolderPhase::scanning:
        // `bulge` is used as given, unlike `settle` below, so the caller keeps it within 0 to 1.
        // At 1 the shape equals the done one at settle 0, and the change of phase shows no jump.
        shape.panelHeight = 160 + 12 * bulge;
        shape.swell = bulge;
        shape.lift = 4 * bulge;
        return burstingFolderWithFront(shape, bulge);
    case BurstingFolderPhase::done:
        break;
    }
    // From swollen (172, swell 1, lift 4) down to settled (150, flat, resting).
    const double progress = std::clamp(settle, 0.0, 1.0);
    // Halfway, at settle 0.5, the panel is 161 high with swell 0.5 and lift 2, and the front is
    // 253 by 124 with radius 29.
    shape.panelHeight = burstingFolderBetween(172, 150, progress);
    shape.swell = 1 - progress;
    shape.lift = 4 * (1 - progress);
    shape.fullStuffing = settle < 1;
    return burstingFolderWithFront(shape, 1 - progress);
}

QString burstingFolderLabel(BurstingFolderPhase phase, const std::optional<QString>& idleTag, qint64 freedBytes)
{
    switch (phase) {
    case BurstingFolderPhase::idle:
        break;
    case BurstingFolderPhase::scanning:
        return QStringLiteral("Scanning for large files");
    case BurstingFolderPhase::done:
        return formatByteCount(freedBytes) + QStringLiteral(" lighter");
    }
    const QString name = QStringLiteral("Large and Old Files folder");
    // With the tag "never checked" this reads "Large and Old Files folder, never checked".
    return idleTag ? name + QStringLiteral(", ") + *idleTag : name;
}

} // namespace corvane
