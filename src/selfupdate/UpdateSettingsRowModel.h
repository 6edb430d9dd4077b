#pragma once

#include "selfupdate/UpdateState.h"

#include <QObject>
#include <QString>

namespace corvane {

class AppUpdater;
class UpdateNotices;

// The "Check for updates on its own" row of the Settings window: a status line under the title,
// a control that depends on the update state, and the automatic-check switch. GUI thread.
class UpdateSettingsRowModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(Control control READ control NOTIFY changed)
    Q_PROPERTY(QString controlTitle READ controlTitle NOTIFY changed)
    Q_PROPERTY(bool controlEnabled READ controlEnabled NOTIFY changed)
    Q_PROPERTY(bool checksAutomatically READ checksAutomatically WRITE setChecksAutomatically NOTIFY changed)

public:
    enum class Control { updateButton, restartButton, progressIndicator, checkNowButton };
    Q_ENUM(Control)

    UpdateSettingsRowModel(AppUpdater& updater, UpdateNotices& center, QString siteDomain, QObject* parent = nullptr);

    // The status line for a state. Where the host does not install updates, the line for no
    // update says so instead of promising an installation on restart; without a site (empty),
    // that no look is made.
    static QString statusText(const UpdateState& state, const QString& siteDomain, bool installsUpdates);
    static Control controlFor(const UpdateState& state);
    static QString controlTitle(Control control);

    QString title() const;
    QString detail() const;
    Control control() const;
    QString controlTitle() const;
    bool controlEnabled() const;
    bool checksAutomatically() const;
    void setChecksAutomatically(bool checks);

    // "Update" and "Restart to update" run the notice centre's install action; "Check now"
    // starts a check when one may start.
    Q_INVOKABLE void activateControl();

Q_SIGNALS:
    void changed();

private:
    AppUpdater& updater_;
    UpdateNotices& center_;
    QString siteDomain_;
};

} // namespace corvane
