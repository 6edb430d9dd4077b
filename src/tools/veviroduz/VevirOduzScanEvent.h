#pragma once

#include "tools/veviroduz/VevirOduzProgress.h"
#include "tools/veviroduz/VevirOduzScanResult.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <variant>

namespace corvane {

// What a map scan sends: progress reports, `snapshot` once its map can be taken from the
// transient map cache, what became of saving it, then exactly one closing event
// (`completed`, `cancelled` or `failed`).
class VevirOduzScanEvent {
public:
    enum class Case : std::uint8_t {
        progress,
        snapshot,
        persistenceFailed, // with the sentence to show
        persistenceSkipped, // no maps are kept in the "minimal" cache mode
        completed,
        cancelled, // with the scan identifier once one was assigned
        failed, // with the sentence to show
    };

    static VevirOduzScanEvent progress(VevirOduzProgress progress);
    static VevirOduzScanEvent snapshot(const QUuid& scanIdentifier);
    static VevirOduzScanEvent persistenceFailed(QString message);
    static VevirOduzScanEvent persistenceSkipped();
    static VevirOduzScanEvent completed(VevirOduzScanResult result);
    static VevirOduzScanEvent cancelled(std::optional<QUuid> scanIdentifier);
    static VevirOduzScanEvent failed(QString message);

    Case current() const { return case_; }
    bool isClosing() const { return case_ == Case::completed || case_ == Case::cancelled || case_ == Case::failed; }

    // Each is present only in its own cases.
    const VevirOduzProgress* progressValue() const { return std::get_if<VevirOduzProgress>(&payload_); }
    const VevirOduzScanResult* result() const { return std::get_if<VevirOduzScanResult>(&payload_); }
    // `persistenceFailed` and `failed`.
    const QString* message() const { return std::get_if<QString>(&payload_); }
    // `snapshot` always, `cancelled` when the scan had one.
    std::optional<QUuid> scanIdentifier() const;

    bool operator==(const VevirOduzScanEvent&) const = default;

private:
    using Payload =
        std::variant<std::monostate, VevirOduzProgress, QUuid, std::optional<QUuid>, QString, VevirOduzScanResult>;

    VevirOduzScanEvent(Case eventCase, Payload payload);

    Case case_;
    Payload payload_;
};

} // namespace corvane
