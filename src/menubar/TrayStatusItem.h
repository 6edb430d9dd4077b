#pragma once

#include "menubar/MenuBarStatusItem.h"

#include <QString>

#include <memory>

class QIcon;
class QSystemTrayIcon;

namespace corvane {

// The status item as a tray icon: the folder glyph with the tooltip "Corvane"; a click on it
// is its activation. On a desktop
// without a status area nothing is shown and the item counts as not installed.
class TrayStatusItem final : public MenuBarStatusItem {
public:
    TrayStatusItem();
    ~TrayStatusItem() override;

    void install() override;
    void remove() override;
    bool isInstalled() const override;
    void setToolTip(const QString& text) override;
    QRectF geometry() const override;

    // The open folder with a star cut out of its front, 22 × 17, drawn in black for the
    // desktop to tint.
    static QIcon glyph();

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    QString toolTip_ = QStringLiteral("Corvane");
};

} // namespace corvane
