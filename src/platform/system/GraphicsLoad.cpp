/*
 * Lists the DRM class folder, keeps the entries that are whole cards, and tries them in rising
 * card number until one yields an integer busy figure.
 */
#include "platform/system/GraphicsLoad.h"

#include "platform/system/KernelFile.h"

#include <QDir>

#include <algorithm>

namespace corvane {

std::optional<double> readGraphicsBusyPercent(const QString& sysRoot)
{
    const QDir cards(sysRoot + QStringLiteral("/class/drm"));
    // Connectors ("card0-DP-1") and render nodes are not cards.
    QList<int> numbers;
    const QStringList names =
        cards.entryList({QStringLiteral("card*")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString& name : names) {
        bool ok = false;
        const int number = name.mid(4).toInt(&ok);
        if (ok && number >= 0)
            numbers.append(number);
    }
    // The listing is ordered by name, which puts card10 before card2; sorting the numbers makes
    // the lowest-numbered card that reports a figure win.
    std::sort(numbers.begin(), numbers.end());
    for (const int number : std::as_const(numbers)) {
        const std::optional<qint64> busy =
            readKernelInteger(cards.filePath(QStringLiteral("card%1/device/gpu_busy_percent").arg(number)));
        if (busy)
            return double(*busy);
    }
    return std::nullopt;
}

} // namespace corvane
