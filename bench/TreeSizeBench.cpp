// Times the tree sizer over one folder, on the calling thread only.

#include "BenchOutput.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/NativeTreeSizer.h"

#include <QByteArray>

#include <atomic>
#include <cstdio>

namespace {

// Counts every listed entry; costs one addition per folder, not per entry.
class CountingReader final : public corvane::VevirOduzDirectoryReading {
public:
    explicit CountingReader(std::shared_ptr<const corvane::VevirOduzDirectoryReading> inner)
        : inner_(std::move(inner))
    {
    }

    // Hands the inner reader's listing on unchanged, so the sizer works as it would without the
    // counting; folders listing 3 and 5 entries bring the count to 8.
    std::vector<corvane::VevirOduzDirectoryEntry> entries(const QByteArray& path) const override
    {
        std::vector<corvane::VevirOduzDirectoryEntry> listed = inner_->entries(path);
        count += static_cast<long long>(listed.size());
        return listed;
    }

    // Mutable because entries() is const, and a plain integer without locking, so the listing has
    // to stay on one thread.
    mutable long long count = 0;

private:
    std::shared_ptr<const corvane::VevirOduzDirectoryReading> inner_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return corvane::bench::usage(argv[0]);
    const QByteArray root(argv[1]);
    // Held here by its concrete type as well as given to the sizer, because `count` is read from
    // it once the measuring is over.
    auto reader = std::make_shared<CountingReader>(corvane::makeStandardDirectoryReader());
    const corvane::NativeTreeSizer sizer(reader);

    // The clock starts after the reader and sizer are built and stops before anything is printed,
    // so it covers measure() alone.
    const auto start = std::chrono::steady_clock::now();
    const corvane::NativeTreeSummary summary = sizer.measure(root);
    const auto elapsed = std::chrono::steady_clock::now() - start;

    std::printf("files=%lld folders=%lld logical=%lld symlinks=%s errors=%s\n",
                static_cast<long long>(summary.fileCount), static_cast<long long>(summary.directoryCount),
                static_cast<long long>(summary.logicalBytes), summary.containsSymbolicLink ? "yes" : "no",
                summary.encounteredError ? "yes" : "no");
    corvane::bench::printResult(reader->count, summary.allocatedBytes, elapsed);
    return 0;
}
