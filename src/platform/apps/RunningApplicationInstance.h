#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

namespace corvane {

struct InfoPlist;

// One running copy of an application as the quit step sees it: asked to quit, watched until
// it is gone, and opened again from its bundle afterwards. Tests drive fakes of it.
class RunningApplicationInstance {
public:
    // How the application presents itself: LSUIElement makes an accessory (no Dock icon, may
    // show windows), LSBackgroundOnly a process that is never shown.
    enum class ActivationPolicy { regular, accessory, prohibited };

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

// The policy an Info.plist declares; flags may be booleans, numbers or "YES"/"true"/"1".
RunningApplicationInstance::ActivationPolicy activationPolicyOf(const InfoPlist& info);

} // namespace corvane
