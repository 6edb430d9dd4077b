#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace corvane {

class SimulatorManagementViewModel;

// The question asked before a simulator runtime image is removed: the image it asks about, and
// its title and message, which name the image and its size as the simulators list them.
class DeveloperRuntimeRemovalQuestion {
public:
    bool isAsked() const { return imageId_.has_value(); }
    void ask(const QString& imageId) { imageId_ = imageId; }
    // False when nothing was asked.
    bool dismiss() { return std::exchange(imageId_, std::nullopt).has_value(); }
    // Ends the question, with the image it asked about.
    std::optional<QString> take() { return std::exchange(imageId_, std::nullopt); }
    // Asks the simulators to remove the image, when they list it; not awaited.
    static void remove(SimulatorManagementViewModel& simulators, const QString& imageId);

    QString title(const SimulatorManagementViewModel* simulators) const;
    QString message(const SimulatorManagementViewModel* simulators) const;

private:
    std::optional<QString> imageId_;
};

} // namespace corvane
