#pragma once

#include "menubar/popover/MenuBarPopover.h"

#include <QPointer>

#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace corvane {

class MenuBarPopoverModel;

// The popover as a frameless window that stays above the others, 384 wide, its height the
// content's. Losing the keyboard counts as a click elsewhere. GUI thread.
class MenuBarPopoverWindow final : public MenuBarPopover {
    Q_OBJECT

public:
    static constexpr qreal width = 384;

    // The model must outlive the window.
    explicit MenuBarPopoverWindow(MenuBarPopoverModel& model, QObject* parent = nullptr);
    ~MenuBarPopoverWindow() override;

    void show(const QRectF& statusItem) override;
    void close() override;
    bool isShown() const override { return shown_; }

    // The window while it exists; null when it could not be made.
    QQuickWindow* window() const;

private:
    void activeChanged();
    void visibleChanged();

    MenuBarPopoverModel& model_;
    std::unique_ptr<QQmlEngine> engine_;
    QPointer<QObject> window_;
    bool shown_ = false;
    bool hadKeyboard_ = false;
};

} // namespace corvane
