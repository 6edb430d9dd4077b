#pragma once

#include "ui/SystemColorScheme.h"

#include <QDBusConnection>

class QDBusVariant;

namespace corvane {

// The desktop portal's org.freedesktop.appearance "color-scheme", read once without
// waiting and then followed through the portal's change signal.
class PortalColorScheme final : public SystemColorScheme {
    Q_OBJECT
public:
    explicit PortalColorScheme(QObject* parent = nullptr);

    std::optional<bool> prefersDark() const override { return prefersDark_; }

    // 1 prefers dark, 2 prefers light, anything else has no preference; the portal wraps
    // the number in one or two variants depending on its version.
    static std::optional<bool> schemeFromValue(const QVariant& value);

private Q_SLOTS:
    void onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value);

private:
    void update(std::optional<bool> prefersDark);

    QDBusConnection bus_;
    std::optional<bool> prefersDark_;
};

} // namespace corvane
