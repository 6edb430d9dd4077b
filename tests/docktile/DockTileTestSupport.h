#pragma once

#include "docktile/DockTile.h"
#include "docktile/DockTilePlugIn.h"
#include "support/HomeFixture.h"

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QPluginLoader>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::test {

// The address of the bus this test program uses as its session bus; empty when none could be
// started. The session connection is made once per process, so the bus lives as long.
QString dockTileSessionBusAddress();

// A tile that records what the plug-in did to it.
class RecordingDockTile final : public DockTile {
public:
    explicit RecordingDockTile(QSize size)
        : size_(size)
    {
    }
    QSize size() const override { return size_; }
    void setContentImage(const QImage& image) override
    {
        events << QStringLiteral("content");
        content = image;
    }
    void clearContent() override
    {
        events << QStringLiteral("clear");
        content = QImage();
    }
    void display() override { events << QStringLiteral("display"); }

    QStringList events;
    QImage content;

private:
    QSize size_;
};

// Sends the Dock icon signal on the session bus and returns once the plug-in, listening on the
// same connection, has been handed it: a marker sent after it comes back after it.
class DockIconSignalSender : public QObject {
    Q_OBJECT

public:
    DockIconSignalSender();
    void postAndSettle();

private Q_SLOTS:
    void markerHeard() { ++markersHeard_; }

private:
    int markersSent_ = 0;
    int markersHeard_ = 0;
};

// A home of the test's own with HOME pointed at it, the built plug-in loaded, and the session
// bus of the test program.
class DockTilePlugInFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    DockTilePlugIn& plugIn() { return *plugIn_; }
    // Drops the plug-in as a host that unloads it would.
    void destroyPlugIn();
    QString dockFile(const QString& name) const;
    void writeDockFile(const QString& name, const QByteArray& contents) const;

    HomeFixture home_;
    std::unique_ptr<ScopedHome> scopedHome_;
    QPluginLoader loader_;
    DockTilePlugIn* plugIn_ = nullptr;
    std::unique_ptr<DockIconSignalSender> sender_;
};

// A PNG picture of one colour.
QByteArray dockTilePng(QSize size, QColor colour);

} // namespace corvane::test
