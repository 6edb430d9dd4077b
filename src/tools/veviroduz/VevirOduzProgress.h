#pragma once

#include <QString>
#include <QtGlobal>

namespace corvane {

// One progress report of a running map scan.
struct VevirOduzProgress {
    enum class Phase {
        waitingForDisk, // for the app-wide disk-work turn
        scanning,
        savingMap, // the map is assembled and saved
    };

    Phase phase = Phase::waitingForDisk;
    qint64 scannedItemCount = 0; // folders mapped so far
    qint64 inaccessibleItemCount = 0;
    qint64 discoveredBytes = 0; // allocated
    QString currentLocation; // empty when nothing is to be said

    bool operator==(const VevirOduzProgress&) const = default;

    // The one-line status the Space Map page shows for it.
    QString statusText() const;
};

} // namespace corvane
