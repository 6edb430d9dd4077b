#pragma once

#include <QString>

#include <cstdint>

namespace corvane {

// The phase of the Updates page. A payload takes part only in its own case.
struct InstalledAppUpdaterState {
    enum class Kind : std::uint8_t {
        idle, // nothing checked yet, or started over
        scanning,
        ready, // a result is shown
        openingUpdaters, // applications are opened one after another for their updaters
        completed, // a hand-off finished; `count` applications were handed over or opened
        failed, // the scan failed; `message` is the sentence shown
    };

    Kind kind = Kind::idle;
    int count = 0; // completed
    QString message; // failed

    static InstalledAppUpdaterState idle() { return {}; }
    static InstalledAppUpdaterState scanning() { return {Kind::scanning, 0, {}}; }
    static InstalledAppUpdaterState ready() { return {Kind::ready, 0, {}}; }
    static InstalledAppUpdaterState openingUpdaters() { return {Kind::openingUpdaters, 0, {}}; }
    static InstalledAppUpdaterState completed(int count) { return {Kind::completed, count, {}}; }
    static InstalledAppUpdaterState failed(QString message) { return {Kind::failed, 0, std::move(message)}; }

    bool operator==(const InstalledAppUpdaterState& other) const
    {
        if (kind != other.kind)
            return false;
        switch (kind) {
        case Kind::completed:
            return count == other.count;
        case Kind::failed:
            return message == other.message;
        case Kind::idle:
        case Kind::scanning:
        case Kind::ready:
        case Kind::openingUpdaters:
            break;
        }
        return true;
    }
};

} // namespace corvane
