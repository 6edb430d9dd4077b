#pragma once

#include "menubar/MenuBarStatusItem.h"
#include "menubar/popover/MenuBarPopover.h"

#include <QList>
#include <QRectF>
#include <QString>

namespace corvane::test {

// Counts installs and removals that changed something; keeps the tooltip it was given.
class FakeStatusItem final : public MenuBarStatusItem {
public:
    FakeStatusItem(int& installs, int& removals)
        : installs_(installs)
        , removals_(removals)
    {
    }
    void install() override
    {
        if (!installed_)
            ++installs_;
        installed_ = true;
    }
    void remove() override
    {
        if (installed_)
            ++removals_;
        installed_ = false;
    }
    bool isInstalled() const override { return installed_; }
    void setToolTip(const QString& text) override { toolTip = text; }
    QRectF geometry() const override { return installed_ ? place : QRectF(); }

    QString toolTip = QStringLiteral("Corvane");
    QRectF place{1000, 0, 24, 24};

private:
    int& installs_;
    int& removals_;
    bool installed_ = false;
};

// Shown and closed on request; a close by any path says didClose once.
class FakePopover final : public MenuBarPopover {
public:
    void show(const QRectF& statusItem) override
    {
        if (shown_)
            return;
        shown_ = true;
        shownUnder.append(statusItem);
    }
    void close() override
    {
        if (!shown_)
            return;
        shown_ = false;
        Q_EMIT didClose();
    }
    bool isShown() const override { return shown_; }
    // Whoever still listens for a click elsewhere.
    int outsideClickListeners() const { return receivers(SIGNAL(deactivated())); }
    void clickElsewhere() { Q_EMIT deactivated(); }

    QList<QRectF> shownUnder;

private:
    bool shown_ = false;
};

} // namespace corvane::test
