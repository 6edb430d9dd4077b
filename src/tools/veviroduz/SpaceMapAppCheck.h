#pragma once

#include "tools/applications/InstalledApplicationDescriptor.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <variant>

namespace corvane {

// Where finding out what goes with a ticked application stands. Equal when case and payload are.
class SpaceMapAppCheck {
public:
    enum class Case : std::uint8_t { checking, ready, failed };

    struct Ready {
        InstalledApplicationDescriptor application;
        qint64 bytes = 0; // of what is selected to go with it
        qint64 relatedCount = 0; // related items found

        bool operator==(const Ready&) const = default;
    };

    SpaceMapAppCheck() = default; // checking

    static SpaceMapAppCheck checking() { return {}; }
    static SpaceMapAppCheck ready(InstalledApplicationDescriptor application, qint64 bytes, qint64 relatedCount)
    {
        return SpaceMapAppCheck(Ready{std::move(application), bytes, relatedCount});
    }
    static SpaceMapAppCheck failed(QString message) { return SpaceMapAppCheck(std::move(message)); }

    Case current() const { return static_cast<Case>(payload_.index()); }

    // Each is present only in its own case.
    const Ready* readyCheck() const { return std::get_if<Ready>(&payload_); }
    const QString* failureMessage() const { return std::get_if<QString>(&payload_); }

    // The short text shown beside the ticked application.
    QString label() const;

    bool operator==(const SpaceMapAppCheck&) const = default;

private:
    // In the order of Case.
    using Payload = std::variant<std::monostate, Ready, QString>;

    explicit SpaceMapAppCheck(Payload payload)
        : payload_(std::move(payload))
    {
    }

    Payload payload_;
};

} // namespace corvane
