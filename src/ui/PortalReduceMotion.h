#pragma once

#include "ui/SystemReduceMotion.h"

#include <QDBusConnection>

#include <optional>

class QDBusVariant;

namespace corvane {

// Reads the two animation switches desktops publish through the portal's settings, once
// without waiting and then on each change: GNOME's "enable-animations" (false asks for
// less motion) and KDE's "AnimationDurationFactor" (0 asks for less motion).
class PortalReduceMotion final : public SystemReduceMotion {
    Q_OBJECT
public:
    explicit PortalReduceMotion(QObject* parent = nullptr);

    bool reducesMotion() const override { return reduces_; }

    // Whether a setting's value asks for less motion; nullopt when the setting is not one
    // of the two or its value has another type. Values arrive wrapped in one or two variants.
    static std::optional<bool> reducesFromSetting(const QString& nameSpace, const QString& key, const QVariant& value);

private Q_SLOTS:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void read(const QString& nameSpace, const QString& key);
    void update(const QString& nameSpace, const QString& key, const QVariant& value);

    QDBusConnection bus_;
    bool reduces_ = false;
};

} // namespace corvane
