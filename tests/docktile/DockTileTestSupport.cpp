#include "DockTileTestSupport.h"

#include "platform/foundation/DockIconFiles.h"
#include "support/PrivateBus.h"
#include "support/TestConstants.h"

#include <QBuffer>
#include <QDBusMessage>
#include <QTest>

namespace corvane::test {
namespace {

// Starts the test program's bus before the first test, while the application object exists,
// and stops it after the last.
class DockTileBusEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        bus_ = std::make_unique<PrivateBus>();
        if (!bus_->address().isEmpty())
            qputenv("DBUS_SESSION_BUS_ADDRESS", bus_->address().toUtf8());
    }
    void TearDown() override { bus_.reset(); }
    QString address() const { return bus_ ? bus_->address() : QString(); }

private:
    std::unique_ptr<PrivateBus> bus_;
};

DockTileBusEnvironment* const dockTileBusEnvironment =
    static_cast<DockTileBusEnvironment*>(::testing::AddGlobalTestEnvironment(new DockTileBusEnvironment));

QString markerMember()
{
    return QStringLiteral("marker");
}

} // namespace

QString dockTileSessionBusAddress()
{
    return dockTileBusEnvironment->address();
}

DockIconSignalSender::DockIconSignalSender()
{
    QDBusConnection::sessionBus().connect(QString(), QString(), QStringLiteral("test.Marker"), markerMember(), this,
                                          SLOT(markerHeard()));
}

void DockIconSignalSender::postAndSettle()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.send(QDBusMessage::createSignal(DockIconFiles::signalPath(), DockIconFiles::signalInterface(),
                                        DockIconFiles::signalMember()));
    const int expected = ++markersSent_;
    bus.send(QDBusMessage::createSignal(QStringLiteral("/test"), QStringLiteral("test.Marker"), markerMember()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return markersHeard_ >= expected; }, waitMs));
}

void DockTilePlugInFixture::SetUp()
{
    if (dockTileSessionBusAddress().isEmpty())
        GTEST_SKIP() << "no dbus-daemon to run a bus of the test's own";
    scopedHome_ = std::make_unique<ScopedHome>(home_.homePath());
    loader_.setFileName(QStringLiteral(CORVANE_DOCK_TILE_PLUGIN));
    plugIn_ = qobject_cast<DockTilePlugIn*>(loader_.instance());
    ASSERT_NE(plugIn_, nullptr) << loader_.errorString().toStdString();
    sender_ = std::make_unique<DockIconSignalSender>();
}

void DockTilePlugInFixture::TearDown()
{
    // The loader shares one plug-in object per library; each test starts with a new one.
    destroyPlugIn();
}

void DockTilePlugInFixture::destroyPlugIn()
{
    delete loader_.instance();
    plugIn_ = nullptr;
}

QString DockTilePlugInFixture::dockFile(const QString& name) const
{
    return DockIconFiles::folder(home_.homePath()) + QLatin1Char('/') + name;
}

void DockTilePlugInFixture::writeDockFile(const QString& name, const QByteArray& contents) const
{
    home_.addFile(dockFile(name), contents);
}

QByteArray dockTilePng(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace corvane::test
