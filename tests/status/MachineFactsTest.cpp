#include "status/MachineFacts.h"

#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

TEST(MachineFactsTest, FactsOfTheHost)
{
    struct Case {
        const char* name;
        QByteArray cpuinfo;
        int memoryBlocks; // of 128 MiB; 0: the kernel lists none
        MachineFacts facts;
    };
    const Case cases[] = {
        {"a PC",
         "model name\t: AMD Ryzen 7 5800X 8-Core Processor\n",
         128,
         {QStringLiteral("AMD Ryzen 7 5800X 8-Core Processor"), QStringLiteral("16 GB"),
          QStringLiteral("Debian GNU/Linux 12 (bookworm)"), std::nullopt}},
        {"the vendor's name dropped",
         "model name\t: Apple M2 Pro\n",
         256,
         {QStringLiteral("M2 Pro"), QStringLiteral("32 GB"), QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
          std::nullopt}},
        // MemTotal is less than what is installed; it is all there is without memory blocks.
        {"no model name, no memory blocks",
         "processor\t: 0\nBogoMIPS\t: 48.00\n",
         0,
         {QStringLiteral("Mac"), QStringLiteral("15.26 GB"), QStringLiteral("Debian GNU/Linux 12 (bookworm)"),
          std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryDirectory proc;
        const TemporaryDirectory sys;
        const TemporaryDirectory root;
        proc.writeFile(QStringLiteral("cpuinfo"), c.cpuinfo);
        proc.writeFile(QStringLiteral("meminfo"), "MemTotal:       16000000 kB\n");
        if (c.memoryBlocks > 0) {
            sys.writeFile(QStringLiteral("devices/system/memory/block_size_bytes"), "8000000\n");
            for (int block = 0; block < c.memoryBlocks; ++block)
                sys.makeDirectory(QStringLiteral("devices/system/memory/memory%1").arg(block));
        }
        root.writeFile(QStringLiteral("etc/os-release"), "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
        EXPECT_EQ(MachineFacts::current(proc.path(), sys.path(), root.path()), c.facts);
    }
}

} // namespace
} // namespace corvane
