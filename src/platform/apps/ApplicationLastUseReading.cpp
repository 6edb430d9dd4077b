/*
 * Takes the last use of an application from the times on its main executable, and hands out one
 * shared reader, which holds no state.
 */
#include "platform/apps/ApplicationLastUseReading.h"

#include "platform/apps/ApplicationBundle.h"
#include "platform/foundation/PathText.h"

#include <sys/stat.h>

namespace corvane {

std::optional<QDateTime> ExecutableAccessTimeReader::lastUse(const QString& bundlePath) const
{
    const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(bundlePath);
    if (!bundle)
        return std::nullopt;
    const QString executable = bundle->mainExecutablePath();
    if (executable.isEmpty())
        return std::nullopt;
    struct stat info {};
    if (::lstat(pathBytes(executable).constData(), &info) != 0)
        return std::nullopt;
    const auto accessed = std::pair(info.st_atim.tv_sec, info.st_atim.tv_nsec);
    const auto modified = std::pair(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
    // Pairs compare seconds first, then nanoseconds, so a read later within the same second still
    // counts; equal times do not.
    if (accessed <= modified)
        return std::nullopt;
    // Nanoseconds are cut to whole milliseconds: 1500 s and 250,900,000 ns give 1,500,250.
    return QDateTime::fromMSecsSinceEpoch(
        static_cast<qint64>(info.st_atim.tv_sec) * 1000 + info.st_atim.tv_nsec / 1'000'000, Qt::UTC);
}

std::shared_ptr<const ApplicationLastUseReading> productionApplicationLastUseReader()
{
    static const auto reader = std::make_shared<const ExecutableAccessTimeReader>();
    return reader;
}

} // namespace corvane
