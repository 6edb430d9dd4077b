/*
 * Pins the user-facing sentences of scan progress and scan state, the equality of scan events, and
 * how a startup volume is read. Progress and state are checked as tables of a value beside its
 * full expected sentence, and a scanning state passes on the sentence of the progress it carries.
 * The volume provider takes two reader functions, one for resource values and one for the device,
 * so the fallbacks are driven by made-up readings. The last test runs it on the real root instead
 * and checks only bounds.
 */
#include "tools/veviroduz/MacStartupVolumeProvider.h"
#include "tools/veviroduz/StartupVolumeReadError.h"
#include "tools/veviroduz/VevirOduzScanEvent.h"
#include "tools/veviroduz/VevirOduzState.h"

#include "support/TestConstants.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Phase = VevirOduzProgress::Phase;

// The expected sentences hold grouped numbers such as "1,234", and grouping follows the default
// locale. That default is shared by the whole process, so it is set before each test here and put
// back afterwards; otherwise results would depend on the host and leak into other tests.
class VevirOduzScanTextsTest : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    // A default-constructed QLocale takes the default in force at that moment. GoogleTest builds
    // the fixture before calling SetUp, so this holds the locale from before the change.
    QLocale saved_;
};

TEST_F(VevirOduzScanTextsTest, ProgressTellsWhereTheScanIs)
{
    struct TextCase {
        VevirOduzProgress progress;
        QString text;
    };
    // The scanning rows show when the count appears. With both counts and the bytes at 0 the
    // location stands alone, while 4096 bytes in the fourth place are enough to turn "usr" into
    // "usr · 0 items mapped". Without a location the count stands alone, without the separator.
    // Waiting ignores its numbers and location altogether, and saving names a count only when it
    // is not 0.
    const TextCase cases[] = {
        {{Phase::waitingForDisk, 5, 1, 10, QStringLiteral("usr")},
         QStringLiteral("Waiting for another disk operation to finish…")},
        {{Phase::scanning, 1234, 0, 10, QString()}, QStringLiteral("1,234 items mapped")},
        {{Phase::scanning, 0, 0, 0, QStringLiteral("Reading allocated folder sizes")},
         QStringLiteral("Reading allocated folder sizes")},
        // Bytes without folders still count as something to tell.
        {{Phase::scanning, 0, 0, 4096, QStringLiteral("usr")}, QStringLiteral("usr · 0 items mapped")},
        {{Phase::scanning, 12, 0, 4096, QStringLiteral("usr")}, QStringLiteral("usr · 12 items mapped")},
        {{Phase::savingMap, 0, 0, 0, QString()}, QStringLiteral("Saving compact folder map…")},
        {{Phase::savingMap, 1234, 1, 9, QString()}, QStringLiteral("Saving 1,234 mapped folders…")},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.progress.statusText(), c.text);
    }
}

TEST_F(VevirOduzScanTextsTest, StateTellsHowTheLastScanStands)
{
    // Left at its defaults, so the plain "complete" sentence also depends on a new result counting
    // nothing as inaccessible.
    VevirOduzScanResult clean;
    VevirOduzScanResult limited;
    limited.inaccessibleItemCount = 1;
    VevirOduzScanResult manyLimited;
    manyLimited.inaccessibleItemCount = 2048;
    struct StateCase {
        VevirOduzState state;
        QString text;
    };
    // A single inaccessible item is enough to change the completed sentence, and 2048 shows that
    // the count is grouped there too. A failure shows its message unaltered. The default state has
    // no text; QString treats null and empty as equal, so either would pass.
    const StateCase cases[] = {
        {VevirOduzState(), QString()},
        {VevirOduzState::preparing(), QStringLiteral("Preparing Macintosh HD…")},
        {VevirOduzState::scanning({Phase::scanning, 12, 0, 1, QStringLiteral("usr")}),
         QStringLiteral("usr · 12 items mapped")},
        {VevirOduzState::completed(clean), QStringLiteral("Storage map complete")},
        {VevirOduzState::completed(limited), QStringLiteral("Map complete · 1 protected items could not be inspected")},
        {VevirOduzState::completed(manyLimited),
         QStringLiteral("Map complete · 2,048 protected items could not be inspected")},
        {VevirOduzState::cancelled(), QStringLiteral("Scan cancelled")},
        {VevirOduzState::failed(QStringLiteral("Vevir Oduz did not receive a usable directory map.")),
         QStringLiteral("Vevir Oduz did not receive a usable directory map.")},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.state.statusText(), c.text);
    }
}

TEST(VevirOduzScanValuesTest, EqualityTellsPayloadsApart)
{
    const QUuid scan = QUuid::createUuid();
    const VevirOduzProgress here{Phase::scanning, 3, 0, 10, QStringLiteral("usr")};
    // A copy with one field changed, so the inequality below can come from the location alone.
    VevirOduzProgress elsewhere = here;
    elsewhere.currentLocation = QStringLiteral("opt");

    EXPECT_NE(here, elsewhere);
    // The scan identifier is optional in a cancellation, and having none differs from having one.
    EXPECT_NE(VevirOduzScanEvent::cancelled(scan), VevirOduzScanEvent::cancelled(std::nullopt));
    EXPECT_EQ(VevirOduzScanEvent::cancelled(scan), VevirOduzScanEvent::cancelled(scan));
    // The same sentence is another event when it fails the scan rather than its saving.
    EXPECT_NE(VevirOduzScanEvent::failed(QStringLiteral("x")),
              VevirOduzScanEvent::persistenceFailed(QStringLiteral("x")));
    EXPECT_EQ(VevirOduzScanEvent::snapshot(scan).scanIdentifier(), scan);
    EXPECT_EQ(VevirOduzScanEvent::cancelled(std::nullopt).scanIdentifier(), std::nullopt);
    EXPECT_FALSE(VevirOduzScanEvent::snapshot(scan).isClosing());
    // Even an empty message closes the scan: the kind of event decides, not its text.
    EXPECT_TRUE(VevirOduzScanEvent::failed(QString()).isClosing());
}

TEST(MacStartupVolumeProviderTest, ReadsTheStartupVolumeWithItsFallbacks)
{
    using Values = MacStartupVolumeProvider::ResourceValues;
    // The values are listed as name, identifier, total capacity, capacity for important use, plain
    // available capacity. The third comes before the plain one: 200 wins over 100, and 100 is used
    // only when it is absent.
    struct VolumeCase {
        const char* name;
        Values values;
        std::optional<quint64> device;
        QString displayName;
        qint64 total;
        qint64 available;
    };
    const VolumeCase cases[] = {
        {"everything given",
         {QStringLiteral("Data"), QStringLiteral("UUID-1"), 500, 200, 100},
         2049,
         QStringLiteral("Data"),
         500,
         200},
        {"no capacity for important use",
         {QStringLiteral("Data"), std::nullopt, 500, std::nullopt, 100},
         2049,
         QStringLiteral("Data"),
         500,
         100},
        {"no capacity at all",
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         std::nullopt,
         QStringLiteral("Macintosh HD"),
         0,
         0},
        {"an empty name and negative capacities",
         {QString(), std::nullopt, -5, -1, 100},
         7,
         QStringLiteral("Macintosh HD"),
         0,
         0},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader lambda writes here by reference, so this has to outlive the call to
        // currentVolume.
        QString askedPath;
        const MacStartupVolumeProvider provider(
            [&](const QString& path) {
                askedPath = path;
                return c.values;
            },
            [&](const QString&) { return c.device; });
        const VevirOduzVolume volume = provider.currentVolume();

        EXPECT_EQ(askedPath, QStringLiteral("/"));
        EXPECT_EQ(volume.displayName, c.displayName);
        EXPECT_EQ(volume.mountURL, QUrl::fromLocalFile(QStringLiteral("/")));
        EXPECT_EQ(volume.scanURL, volume.mountURL);
        EXPECT_EQ(volume.identifier, c.values.identifier);
        EXPECT_EQ(volume.deviceIdentifier, c.device);
        EXPECT_EQ(volume.totalCapacity, c.total);
        EXPECT_EQ(volume.availableCapacity, c.available);
    }

    // The return type is spelled out because a body that only throws would be deduced as void,
    // which is no reader of ResourceValues. The error must reach the caller rather than turn into
    // the fallback values above.
    const MacStartupVolumeProvider unreadable(
        [](const QString& path) -> MacStartupVolumeProvider::ResourceValues { throw StartupVolumeReadError(path); });
    EXPECT_THROW(unreadable.currentVolume(), StartupVolumeReadError);
}

// Uses the provider's own readers on the machine running the test, so only relations that hold for
// any readable root can be asserted, not exact sizes.
TEST(MacStartupVolumeProviderTest, TheHostsRootIsReadable)
{
    const VevirOduzVolume volume = MacStartupVolumeProvider().currentVolume();

    EXPECT_FALSE(volume.displayName.isEmpty());
    EXPECT_GT(volume.totalCapacity, 0);
    EXPECT_GE(volume.availableCapacity, 0);
    EXPECT_LE(volume.availableCapacity, volume.totalCapacity);
    EXPECT_TRUE(volume.deviceIdentifier.has_value());
}

} // namespace
} // namespace corvane
