#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// One row of a removal's summary: the title on the left, the size (or else the trailing text)
// on the right, and the detail as the row's tooltip and accessibility hint.
struct LFRemoveSummaryLine {
    QString title;
    QString detail;
    std::optional<qint64> bytes;
    std::optional<QString> trailing;

    bool operator==(const LFRemoveSummaryLine&) const = default;
};

} // namespace corvane
