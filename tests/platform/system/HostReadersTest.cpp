/*
 * Runs the small host readers against folders shaped like /proc, /sys, /dev and the file system
 * root: graphics load, camera and microphone use, processor facts, installed memory and the
 * system's name. Each test writes the few files its reader looks at and passes the folder's path.
 * Many tests also call the reader on an empty folder, where the answer is "no value", "not in use"
 * or, for the name, a fallback.
 */
#include "platform/system/CaptureDevices.h"
#include "platform/system/GraphicsLoad.h"
#include "platform/system/HostFacts.h"

#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane {
namespace {

using test::TemporaryDirectory;

// Throwing makes a failed setup fail the test; otherwise a check that expects "not in use" could
// pass just because the link is absent.
void linkOrThrow(const QString& target, const QString& link)
{
    if (!QFile::link(target, link))
        throw std::runtime_error("cannot make a link");
}

TEST(HostReadersTest, GraphicsLoadOfTheFirstCardThatReportsOne)
{
    const TemporaryDirectory sys;
    EXPECT_FALSE(readGraphicsBusyPercent(sys.path()));
    sys.makeDirectory(QStringLiteral("class/drm/card0/device")); // a display-only card
    // This entry carries a figure but is a connector of card0 and not a card, so its 99 must not
    // be taken. With card0 lacking the file and renderD128 not being a card, there is still no
    // reading.
    sys.writeFile(QStringLiteral("class/drm/card0-DP-1/device/gpu_busy_percent"), "99\n");
    sys.makeDirectory(QStringLiteral("class/drm/renderD128"));
    EXPECT_FALSE(readGraphicsBusyPercent(sys.path()));
    // Cards go by number and not by text: sorted as text, card10 would come before card2 and the
    // answer would be 80.
    sys.writeFile(QStringLiteral("class/drm/card10/device/gpu_busy_percent"), "80\n");
    sys.writeFile(QStringLiteral("class/drm/card2/device/gpu_busy_percent"), "37\n");
    EXPECT_EQ(readGraphicsBusyPercent(sys.path()), 37.0);
}

// Use is found through the links in each process's fd folder: one that leads to a video device
// counts. A link to another device does not, and a process without an fd folder is passed over
// without ending the search.
TEST(HostReadersTest, CameraInUseWhenAProcessHoldsAVideoDevice)
{
    const TemporaryDirectory proc;
    const TemporaryDirectory dev;
    const QString video = dev.writeFile(QStringLiteral("video0"));
    const QString other = dev.writeFile(QStringLiteral("null"));
    proc.makeDirectory(QStringLiteral("200/fd"));
    linkOrThrow(other, proc.filePath(QStringLiteral("200/fd/0")));
    proc.makeDirectory(QStringLiteral("300")); // another user's: no fd folder to read
    EXPECT_FALSE(isCameraInUse(proc.path(), dev.path()));

    linkOrThrow(video, proc.filePath(QStringLiteral("200/fd/7")));
    EXPECT_TRUE(isCameraInUse(proc.path(), dev.path()));

    // The same process still holds its link, but with no video device in the device folder there
    // is no camera to be in use.
    const TemporaryDirectory noCamera;
    EXPECT_FALSE(isCameraInUse(proc.path(), noCamera.path()));
}

TEST(HostReadersTest, MicrophoneInUseWhenACaptureSubstreamRuns)
{
    struct Case {
        const char* name;
        QString substream;
        QByteArray status;
        bool inUse;
    };
    // The letter at the end of the pcm folder tells the direction: "c" captures and "p" plays.
    // Both the capture direction and the RUNNING state are needed; a stream that is merely
    // prepared does not count.
    const Case cases[] = {
        {"recording", QStringLiteral("card1/pcm0c/sub0"), "state: RUNNING\nowner_pid   : 4242\n", true},
        {"prepared only", QStringLiteral("card1/pcm0c/sub0"), "state: PREPARED\n", false},
        {"closed", QStringLiteral("card1/pcm0c/sub0"), "closed\n", false},
        {"playing, not recording", QStringLiteral("card0/pcm0p/sub0"), "state: RUNNING\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryDirectory proc;
        // A closed playback stream is there in every case, so the reader has to look past it to
        // other cards.
        proc.writeFile(QStringLiteral("asound/card0/pcm3p/sub0/status"), "closed\n");
        proc.writeFile(QStringLiteral("asound/") + c.substream + QStringLiteral("/status"), c.status);
        EXPECT_EQ(isMicrophoneInUse(proc.path()), c.inUse);
    }
    const TemporaryDirectory noSound;
    EXPECT_FALSE(isMicrophoneInUse(noSound.path()));
}

TEST(HostReadersTest, ProcessorModelUptimeAndProcessors)
{
    const TemporaryDirectory proc;
    const TemporaryDirectory sys;
    EXPECT_FALSE(readProcessorModelName(proc.path()));
    EXPECT_FALSE(readSystemUptime(proc.path()));
    EXPECT_FALSE(readActiveProcessorCount(sys.path()));

    // The first processor's model name is the one reported, and its double space is reduced to
    // one. The second entry differs so that taking the last would show.
    proc.writeFile(QStringLiteral("cpuinfo"),
                   "processor\t: 0\nvendor_id\t: GenuineIntel\n"
                   "model name\t: Intel(R) Core(TM)  i7-8550U CPU @ 1.80GHz\n\n"
                   "processor\t: 1\nmodel name\t: something else\n");
    proc.writeFile(QStringLiteral("uptime"), "5400.25 40000.10\n");
    EXPECT_EQ(readProcessorModelName(proc.path()), QStringLiteral("Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz"));
    EXPECT_EQ(readSystemUptime(proc.path()), 5400.25);

    // Ranges include both ends: "0-3,6,8-9" is 4 + 1 + 2 = 7. A range that runs backwards or text
    // that is no number gives no count at all, not a partial one.
    for (const auto& [online, count] : {std::pair<QByteArray, std::optional<int>>{"0-7\n", 8},
                                        {"0\n", 1},
                                        {"0-3,6,8-9\n", 7},
                                        {"3-1\n", std::nullopt},
                                        {"x\n", std::nullopt}}) {
        sys.writeFile(QStringLiteral("devices/system/cpu/online"), online);
        EXPECT_EQ(readActiveProcessorCount(sys.path()), count) << online.constData();
    }
}

TEST(HostReadersTest, InstalledMemoryIsEveryMemoryBlock)
{
    const TemporaryDirectory sys;
    EXPECT_FALSE(readInstalledMemoryBytes(sys.path()));
    // The block size is hexadecimal without a prefix: 8000000 is 134217728 bytes, or 128 MiB. 128
    // such blocks make 16 GiB, the value expected below.
    sys.writeFile(QStringLiteral("devices/system/memory/block_size_bytes"), "8000000\n");
    for (int block = 0; block < 128; ++block)
        sys.writeFile(QStringLiteral("devices/system/memory/memory%1/online").arg(block), "1\n");
    // Starts like a memory block but has no number after "memory"; counting it would add another
    // 128 MiB.
    sys.writeFile(QStringLiteral("devices/system/memory/memory_hotplug/x"), "\n");
    EXPECT_EQ(readInstalledMemoryBytes(sys.path()), 16ull << 30);
}

TEST(HostReadersTest, SystemNameFromOsRelease)
{
    struct Case {
        const char* name;
        QString file;
        QByteArray text;
        QString systemName;
    };
    // PRETTY_NAME wins over NAME, and VERSION_ID is added unless the name already contains it, in
    // whichever order the lines stand. "Linux" is the answer when neither name is given or no file
    // is found, even if a version is known. The copy under usr/lib is read when etc has none.
    const Case cases[] = {
        {"double quotes", QStringLiteral("etc/os-release"),
         "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         QStringLiteral("Debian GNU/Linux 12 (bookworm)")},
        {"single quotes", QStringLiteral("etc/os-release"), "PRETTY_NAME='Fedora Linux 40'\n",
         QStringLiteral("Fedora Linux 40")},
        {"unquoted", QStringLiteral("etc/os-release"), "PRETTY_NAME=Arch\n", QStringLiteral("Arch")},
        {"escapes", QStringLiteral("etc/os-release"), "PRETTY_NAME=\"Say \\\"hi\\\" \\\\ 1\"\n",
         QStringLiteral("Say \"hi\" \\ 1")},
        {"no pretty name", QStringLiteral("etc/os-release"), "NAME=Something\n", QStringLiteral("Something")},
        {"name and version", QStringLiteral("etc/os-release"), "NAME=\"Example OS\"\nVERSION_ID=\"7.1\"\n",
         QStringLiteral("Example OS 7.1")},
        {"pretty name without its version", QStringLiteral("etc/os-release"),
         "PRETTY_NAME=\"Example OS\"\nVERSION_ID=7\n", QStringLiteral("Example OS 7")},
        {"pretty name holding its version", QStringLiteral("etc/os-release"),
         "VERSION_ID=\"12\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         QStringLiteral("Debian GNU/Linux 12 (bookworm)")},
        {"neither name", QStringLiteral("etc/os-release"), "VERSION_ID=3\n", QStringLiteral("Linux")},
        {"vendor copy only", QStringLiteral("usr/lib/os-release"), "PRETTY_NAME=\"Ubuntu 24.04 LTS\"\n",
         QStringLiteral("Ubuntu 24.04 LTS")},
        {"no file", QStringLiteral("etc/other"), "PRETTY_NAME=x\n", QStringLiteral("Linux")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new root for each case keeps one case's file from answering for the next.
        const TemporaryDirectory root;
        root.writeFile(c.file, c.text);
        EXPECT_EQ(hostSystemName(root.path()), c.systemName);
    }
}

} // namespace
} // namespace corvane
