#pragma once

#include "platform/apps/RunningApplicationInstance.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace corvane {

// A running application that holds items of a removal, as the page that found them describes
// it. Its identity in lists and in the ticked set is the bundle identifier.
struct LFHeldApp {
    QString id;
    QString name;
    qint64 bytes = 0;
    bool isTicked = false;
    // Why it starts unticked; shown on its row and as the unticked row's tooltip.
    std::optional<QString> note;
    // The running instances that belong to it, as the page decides; asked afresh each time.
    std::function<RunningApplicationInstances()> runningApplications;

    // The note of the first group in the fixed table that matches the identifier, if any.
    static std::optional<QString> untickedNote(const QString& bundleIdentifier);

    // What runningApplications returns without instances that have ended, that are this
    // program itself, or that are never shown (background only); the ones to ask and watch.
    RunningApplicationInstances liveApplications() const;
    // The same with another identifier standing for this program's own (none: instances
    // without an identifier count as this program's).
    RunningApplicationInstances liveApplications(const std::optional<QString>& ownBundleIdentifier) const;

    // The bundle whose icon stands for the app: the first regular instance's, else the first
    // instance's; empty when none runs or it has no bundle.
    QUrl iconBundleUrl() const;
};

} // namespace corvane
