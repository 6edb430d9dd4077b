#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace corvane {

// Where the self-update stands, as the update banners and the Settings row show it. Two states
// are equal when the case and its payload are; the factories leave other fields empty.
struct UpdateState {
    enum class Kind { found, downloading, ready, none, checking, upToDate, failed };

    Kind kind = Kind::none;
    QString version; // found, downloading, ready
    QString summary; // found, ready
    qint64 received = 0; // downloading
    qint64 total = 0; // downloading; 0 until known

    static UpdateState found(const QString& version, const QString& summary)
    {
        return {Kind::found, version, summary, 0, 0};
    }
    static UpdateState downloading(const QString& version, qint64 received, qint64 total)
    {
        return {Kind::downloading, version, {}, received, total};
    }
    static UpdateState ready(const QString& version, const QString& summary)
    {
        return {Kind::ready, version, summary, 0, 0};
    }
    static UpdateState none() { return {}; }
    static UpdateState checking() { return {Kind::checking, {}, {}, 0, 0}; }
    static UpdateState upToDate() { return {Kind::upToDate, {}, {}, 0, 0}; }
    static UpdateState failed() { return {Kind::failed, {}, {}, 0, 0}; }

    bool operator==(const UpdateState&) const = default;
};

// What the update banners' two buttons do; either may be empty, doing nothing.
struct UpdateActions {
    std::function<void()> install;
    std::function<void()> later;
};

} // namespace corvane
