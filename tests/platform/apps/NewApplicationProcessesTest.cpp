#include "platform/apps/NewApplicationProcesses.h"

#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace corvane;

namespace {

class BundleInstance final : public RunningApplicationInstance {
public:
    BundleInstance(qint64 pid, QString bundle)
        : pid_(pid)
        , bundle_(std::move(bundle))
    {
    }

    qint64 processIdentifier() const override { return pid_; }
    std::optional<QString> bundlePath() const override { return bundle_; }
    std::optional<QString> bundleIdentifier() const override { return std::nullopt; }
    QString localizedName() const override { return bundle_; }
    ActivationPolicy activationPolicy() const override { return ActivationPolicy::regular; }
    bool isTerminated() const override { return false; }
    bool terminate() override { return false; }

private:
    qint64 pid_;
    QString bundle_;
};

// A process table the test writes: each process's executable, its parent and, for an
// application instance, its bundle; opens are counted.
class NewApplicationProcessesTest : public ::testing::Test {
protected:
    struct Process {
        QString executable;
        qint64 parent = 1;
        QString bundle;
    };
    QHash<qint64, Process> table;
    int opens = 0;

    NewApplicationProcesses listing{[this] { return table.keys(); },
                                    [this](qint64 pid) { return table.value(pid).executable; },
                                    [this](qint64 pid, qint64* parent) -> RunningApplicationInstancePtr {
                                        ++opens;
                                        const Process process = table.value(pid);
                                        *parent = process.parent;
                                        if (process.bundle.isEmpty())
                                            return nullptr;
                                        return std::make_shared<BundleInstance>(pid, process.bundle);
                                    }};

    static QList<qint64> pids(const RunningApplicationInstances& instances)
    {
        QList<qint64> found;
        for (const RunningApplicationInstancePtr& instance : instances)
            found << instance->processIdentifier();
        std::sort(found.begin(), found.end());
        return found;
    }
};

const QString notes = QStringLiteral("/Applications/Notes.app");
const QString notesBinary = QStringLiteral("/Applications/Notes.app/Contents/MacOS/Notes");

} // namespace

TEST_F(NewApplicationProcessesTest, OpensEachProcessOnceAndReportsOnlyNewInstances)
{
    table = {{10, {notesBinary, 1, notes}}, {11, {QStringLiteral("/usr/bin/bash")}}};
    EXPECT_EQ(pids(listing()), QList<qint64>({10}));
    EXPECT_EQ(opens, 2);
    // Nothing changed: no process is opened again and nothing is new.
    EXPECT_TRUE(listing().isEmpty());
    EXPECT_EQ(opens, 2);
    // A new instance, and its helper (a child in the same bundle), which is not another instance.
    table.insert(20, {notesBinary, 1, notes});
    table.insert(21, {notesBinary, 20, notes});
    EXPECT_EQ(pids(listing()), QList<qint64>({20}));
    EXPECT_EQ(opens, 4);
}

TEST_F(NewApplicationProcessesTest, AProcessThatRunsAnotherProgramOrANumberTakenAgainIsLookedAtAgain)
{
    // Seen between fork and exec, as the launcher's copy of itself.
    table = {{30, {QStringLiteral("/usr/bin/corvane")}}};
    EXPECT_TRUE(listing().isEmpty());
    table[30] = {notesBinary, 1, notes};
    EXPECT_EQ(pids(listing()), QList<qint64>({30}));
    // The number is given up, then taken by another instance.
    table.remove(30);
    EXPECT_TRUE(listing().isEmpty());
    table.insert(30, {notesBinary, 1, notes});
    EXPECT_EQ(pids(listing()), QList<qint64>({30}));
}

TEST_F(NewApplicationProcessesTest, ForgettingReportsEveryInstanceAgain)
{
    table = {{10, {notesBinary, 1, notes}}};
    EXPECT_EQ(pids(listing()), QList<qint64>({10}));
    listing.forget();
    EXPECT_EQ(pids(listing()), QList<qint64>({10}));
}
