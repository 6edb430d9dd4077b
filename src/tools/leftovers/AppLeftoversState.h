#pragma once

#include "tools/leftovers/AppLeftoverScanProgress.h"

#include <QObject>
#include <QString>

namespace corvane {

// Where the App Leftovers page is. A payload takes part only in its own case: two scanning
// states compare their progress, two completed states their count and bytes, two failed states
// their sentence.
struct AppLeftoversState {
    Q_GADGET

public:
    enum class Kind { idle, scanning, ready, cleaning, completed, failed };
    Q_ENUM(Kind)

    Kind kind = Kind::idle;
    AppLeftoverScanProgress progress; // scanning
    int itemCount = 0; // completed: the removed item identifiers
    qint64 bytes = 0; // completed
    QString message; // failed

    static AppLeftoversState idle() { return {}; }
    static AppLeftoversState scanning(AppLeftoverScanProgress progress)
    {
        return {Kind::scanning, std::move(progress), 0, 0, {}};
    }
    static AppLeftoversState ready() { return {Kind::ready, {}, 0, 0, {}}; }
    static AppLeftoversState cleaning() { return {Kind::cleaning, {}, 0, 0, {}}; }
    static AppLeftoversState completed(int itemCount, qint64 bytes)
    {
        return {Kind::completed, {}, itemCount, bytes, {}};
    }
    static AppLeftoversState failed(QString message) { return {Kind::failed, {}, 0, 0, std::move(message)}; }

    bool operator==(const AppLeftoversState& other) const
    {
        if (kind != other.kind)
            return false;
        switch (kind) {
        case Kind::scanning:
            return progress == other.progress;
        case Kind::completed:
            return itemCount == other.itemCount && bytes == other.bytes;
        case Kind::failed:
            return message == other.message;
        case Kind::idle:
        case Kind::ready:
        case Kind::cleaning:
            break;
        }
        return true;
    }
};

} // namespace corvane
