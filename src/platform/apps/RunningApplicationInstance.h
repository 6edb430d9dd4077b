#pragma once

#include "platform/apps/ApplicationActivationPolicy.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace corvane {

// One running copy of an application as the quit step sees it: asked to quit, watched until
// it is gone, and opened again from its bundle afterwards. Tests drive fakes of it.
class RunningApplicationInstance {
public:
    using ActivationPolicy = ApplicationActivationPolicy;

    virtual ~RunningApplicationInstance() = default;

    virtual qint64 processIdentifier() const = 0;
    // The bundle folder ("…/Name.app"); none for an instance that lies in no bundle.
    virtual std::optional<QString> bundlePath() const = 0;
    virtual std::optional<QString> bundleIdentifier() const = 0;
    virtual QString localizedName() const = 0;
    virtual ActivationPolicy activationPolicy() const = 0;
    virtual bool isTerminated() const = 0;
    // Asks the instance to quit the ordinary way, never forcing it; false when it could not be asked.
    virtual bool terminate() = 0;
};

using RunningApplicationInstancePtr = std::shared_ptr<RunningApplicationInstance>;
using RunningApplicationInstances = QList<RunningApplicationInstancePtr>;

} // namespace corvane
