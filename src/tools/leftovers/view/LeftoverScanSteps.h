#pragma once

#include <QList>
#include <QString>

#include <optional>

class QLocale;

namespace corvane {

struct AppLeftoverScanStage;

// What the scanning page says about one stage of a leftover scan: the headline, the five
// fixed steps with the running one's detail and count, and which step runs.
struct LeftoverScanSteps {
    struct Headline {
        QString lead;
        QString accent;

        bool operator==(const Headline&) const = default;
    };

    // An empty count shows no count.
    struct Step {
        QString title;
        QString detail;
        QString count;

        bool operator==(const Step&) const = default;
    };

    enum class StepStatus { done, running, waiting };

    static constexpr int stepCount = 5;

    static Headline headline(const AppLeftoverScanStage& stage);
    // Always the five steps in order. Counts are plain decimals, except the matching step's,
    // which groups its digits as locale does.
    static QList<Step> steps(const AppLeftoverScanStage& stage, const QLocale& locale);
    // None while the scan waits for the disk: then no step has started.
    static std::optional<int> currentStepIndex(const AppLeftoverScanStage& stage);
    static StepStatus status(int index, const AppLeftoverScanStage& stage);
};

} // namespace corvane
