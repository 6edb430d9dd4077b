#pragma once

#include "tools/veviroduz/VevirOduzProgress.h"
#include "tools/veviroduz/VevirOduzScanResult.h"

#include <QString>

#include <cstdint>
#include <variant>

namespace corvane {

// Where the Space Map tool is: no scan yet, one being set up or running, or how the last ended.
class VevirOduzState {
public:
    enum class Case : std::uint8_t { idle, preparing, scanning, completed, cancelled, failed };

    VevirOduzState() = default; // idle
    static VevirOduzState preparing();
    static VevirOduzState scanning(VevirOduzProgress progress);
    static VevirOduzState completed(VevirOduzScanResult result);
    static VevirOduzState cancelled();
    static VevirOduzState failed(QString message);

    Case current() const { return case_; }
    const VevirOduzProgress* progress() const { return std::get_if<VevirOduzProgress>(&payload_); }
    const VevirOduzScanResult* result() const { return std::get_if<VevirOduzScanResult>(&payload_); }
    const QString* message() const { return std::get_if<QString>(&payload_); }

    // The one-line status the Space Map page shows.
    QString statusText() const;

    bool operator==(const VevirOduzState&) const = default;

private:
    using Payload = std::variant<std::monostate, VevirOduzProgress, VevirOduzScanResult, QString>;

    VevirOduzState(Case stateCase, Payload payload);

    Case case_ = Case::idle;
    Payload payload_;
};

} // namespace corvane
