/*
 * Looks the image up in the simulators' own list whenever its name or size is needed, so the
 * question itself holds nothing but an identifier.
 */
#include "tools/developer/screens/DeveloperRuntimeRemovalQuestion.h"

#include "tools/developer/screens/DeveloperFilesPageTexts.h"
#include "tools/simulators/SimulatorManagementViewModel.h"

namespace corvane {

QString DeveloperRuntimeRemovalQuestion::title(const SimulatorManagementViewModel* simulators) const
{
    QString name;
    if (simulators && imageId_) {
        for (const SimulatorRuntimeImage& image : simulators->runtimeImages()) {
            if (image.id == *imageId_)
                name = image.name;
        }
    }
    return DeveloperFilesPageTexts::runtimeRemovalTitle(name);
}

QString DeveloperRuntimeRemovalQuestion::message(const SimulatorManagementViewModel* simulators) const
{
    // Stays 0 when there are no simulators, nothing is asked or the image has left the list; the
    // message is still made, from that 0.
    qint64 size = 0;
    if (simulators && imageId_) {
        for (const SimulatorRuntimeImage& image : simulators->runtimeImages()) {
            if (image.id == *imageId_)
                size = image.sizeBytes;
        }
    }
    return DeveloperFilesPageTexts::runtimeRemovalMessage(size);
}

// Works from its argument, not from imageId_, so it can follow take(), which empties the question.
// An identifier the list lacks does nothing.
void DeveloperRuntimeRemovalQuestion::remove(SimulatorManagementViewModel& simulators, const QString& imageId)
{
    for (const SimulatorRuntimeImage& image : simulators.runtimeImages()) {
        if (image.id == imageId) {
            // Not awaited: the view model publishes how it went.
            simulators.deleteRuntimeImage(image);
            return;
        }
    }
}

} // namespace corvane
