#include "platform/system/MemoryPressureReading.h"

#include <QByteArray>
#include <QFile>
#include <QList>

namespace corvane {

namespace {

constexpr double stallPercentThreshold = 10.0;

// The avg10 figure of a line such as "some avg10=1.50 avg60=0.20 avg300=0.05 total=1234".
std::optional<double> tenSecondAverage(const QByteArray& line)
{
    for (const QByteArray& field : line.split(' ')) {
        if (!field.startsWith("avg10="))
            continue;
        bool ok = false;
        const double value = field.mid(6).toDouble(&ok);
        if (ok && value >= 0)
            return value;
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> readKernelMemoryPressureLevel(const QString& procRoot)
{
    QFile file(procRoot + QStringLiteral("/pressure/memory"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    std::optional<double> some;
    std::optional<double> full;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("some "))
            some = tenSecondAverage(line);
        else if (line.startsWith("full "))
            full = tenSecondAverage(line);
    }
    // Every kernel with stall information writes the "some" line; without it the file is not one.
    if (!some)
        return std::nullopt;
    if (full.value_or(0) >= stallPercentThreshold)
        return 4;
    if (*some >= stallPercentThreshold)
        return 2;
    return 1;
}

} // namespace corvane
