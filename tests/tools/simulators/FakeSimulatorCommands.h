#pragma once

#include "platform/process/ProcessExecutionError.h"
#include "platform/process/ProcessOutput.h"
#include "tools/simulators/SimulatorInventoryService.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <mutex>

namespace corvane::test {

// One command as the service handed it to the runner.
struct SimulatorCommand {
    QString executable;
    QStringList arguments;
    double timeoutSeconds = 0;

    bool operator==(const SimulatorCommand&) const = default;
};

// Stands in for the process runner: each command is recorded, then answered by `reply`, which
// returns the standard output or throws as the runner would. Commands may come from several
// worker threads at once.
class FakeSimulatorCommands {
public:
    using Reply = std::function<QByteArray(const QStringList& arguments)>;

    explicit FakeSimulatorCommands(Reply reply)
        : state_(std::make_shared<State>())
    {
        state_->reply = std::move(reply);
    }

    SimulatorInventoryService service() const
    {
        return SimulatorInventoryService(
            [state = state_](const QString& executable, const QStringList& arguments, double timeout, std::stop_token) {
                Reply reply;
                {
                    const std::lock_guard lock(state->mutex);
                    state->commands.append({executable, arguments, timeout});
                    reply = state->reply;
                }
                return ProcessOutput{reply(arguments), {}, 0};
            });
    }

    void setReply(Reply reply)
    {
        const std::lock_guard lock(state_->mutex);
        state_->reply = std::move(reply);
    }

    QList<SimulatorCommand> commands() const
    {
        const std::lock_guard lock(state_->mutex);
        return state_->commands;
    }

private:
    struct State {
        std::mutex mutex;
        Reply reply;
        QList<SimulatorCommand> commands;
    };
    std::shared_ptr<State> state_;
};

inline bool isDeviceList(const QStringList& arguments)
{
    return arguments == QStringList{QStringLiteral("simctl"), QStringLiteral("list"), QStringLiteral("--json")};
}

inline bool isRuntimeImageList(const QStringList& arguments)
{
    return arguments
        == QStringList{QStringLiteral("simctl"), QStringLiteral("runtime"), QStringLiteral("list"),
                       QStringLiteral("-j")};
}

inline QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

// A device listing with the given "devices" members and "runtimes" elements.
inline QByteArray deviceListing(const QByteArray& devices, const QByteArray& runtimes = {})
{
    return "{\"devices\":{" + devices + "},\"runtimes\":[" + runtimes + "]}";
}

// One device record; `extra` holds further members, each after a comma.
inline QByteArray device(const QString& udid, const QByteArray& extra = {}, const QByteArray& name = "iPhone 15",
                         const QByteArray& state = "Shutdown")
{
    return "{\"name\":\"" + name + "\",\"udid\":\"" + utf8(udid) + "\",\"state\":\"" + state + "\"" + extra + "}";
}

inline QByteArray runtime(const QByteArray& identifier, const QByteArray& name, const QByteArray& extra = {})
{
    return "{\"identifier\":\"" + identifier + "\",\"name\":\"" + name + "\",\"version\":\"1\",\"isAvailable\":true"
        + extra + "}";
}

// Answers the two list commands with the given texts; an empty image answer fails that command.
inline FakeSimulatorCommands lister(const QByteArray& devices, const QByteArray& images = "{}")
{
    return FakeSimulatorCommands([devices, images](const QStringList& arguments) -> QByteArray {
        if (isDeviceList(arguments))
            return devices;
        if (isRuntimeImageList(arguments) && !images.isEmpty())
            return images;
        throw ProcessExecutionError::failed(1, QStringLiteral("unexpected command"));
    });
}

inline QDateTime utc(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::UTC);
}

// Dates the entry itself, a link included when `flags` is AT_SYMLINK_NOFOLLOW.
inline void setModificationDate(const QString& path, const QDateTime& date, int flags = 0)
{
    const timespec times[2] = {{date.toSecsSinceEpoch(), 0}, {date.toSecsSinceEpoch(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, flags), 0) << path.toStdString();
}

} // namespace corvane::test
