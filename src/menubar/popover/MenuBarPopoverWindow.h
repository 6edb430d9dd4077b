#pragma once

#include "menubar/popover/MenuBarPopover.h"

#include <QPointer>
#include <QRectF>

#include <memory>

class QQmlEngine;
class QQuickWindow;
class QScreen;

namespace corvane {

class MenuBarPopoverModel;

// The popover as a frameless window that stays above the others, 384 wide, its height the
// content's where the screen has room for it. It is placed again while shown as its content
// grows or shrinks and as the screen's free area changes. Losing the keyboard counts as a click
// elsewhere. GUI thread.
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

private Q_SLOTS:
    void place();

private:
    void activeChanged();
    void visibleChanged();

    MenuBarPopoverModel& model_;
    std::unique_ptr<QQmlEngine> engine_;
    QPointer<QObject> window_;
    // Where the popover opened from, while shown.
    QRectF anchor_;
    QPointer<QScreen> screen_;
    bool shown_ = false;
    bool hadKeyboard_ = false;
};

} // namespace corvane
