#pragma once

#include "selfupdate/UpdateState.h"

#include <QObject>

namespace corvane {

// The part of the application's notice centre that the self-update writes: the update state
// its banners and the Settings row show, the banners' actions, and closing the ready banner for
// the rest of this run. GUI thread.
class UpdateNotices : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~UpdateNotices() override;

    virtual UpdateState update() const = 0;
    // Emits updateChanged when the state differs.
    virtual void setUpdate(const UpdateState& state) = 0;

    virtual const UpdateActions& updateActions() const = 0;
    virtual void setUpdateActions(UpdateActions actions) = 0;

    // The "update ready" banner stays away until the application is launched again; the state
    // itself stays ready.
    virtual void closeUpdateReadyNotice() = 0;

    void runInstallAction() const;

Q_SIGNALS:
    void updateChanged();
};

} // namespace corvane
