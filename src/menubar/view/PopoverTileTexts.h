#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// The texts inside the popover's tiles, its footer and its camera row, built from the live
// reading and the storage figures. Pure functions of their arguments.

// Bytes in units of 2^30 with a fixed number of decimals and no unit: 1,610,612,736 → "1.5".
QString gigabytesText(qint64 bytes, int decimals);

// A file-style byte count split at its first blank: "123.4" and "GB". A count the formatter
// writes as one word keeps an empty unit.
struct ByteCountParts {
    QString number;
    QString unit;

    bool operator==(const ByteCountParts&) const = default;
};
ByteCountParts splitByteCount(qint64 bytes);

// What follows a battery's percentage: "% · charging", "% · on power", "%", "% · 1:01 left".
QString batteryFigureSuffix(bool isCharging, bool isOnPower, std::optional<int> minutesLeft);

// "Idle", "Light" or "Busy" by the graphics load; without one "Load not reported", or
// "Measuring…" before the first reading.
QString gpuCaption(std::optional<double> gpuPercent, bool hasReading);

// A rate in bytes per second as the tiles count it: whole bytes, truncated; a negative or
// not-a-number rate counts as 0.
qint64 wholeBytesPerSecond(double bytesPerSecond);

// "↓ 1.2 MB/s · ↑ 30 KB/s".
QString networkDetailText(double downloadBytesPerSecond, double uploadBytesPerSecond);

// A percentage to the nearest whole number, halves away from zero: 37.5 → "38".
QString wholePercentText(double percent);

// What one tile shows: the figure's value and unit, the line under it and, for the tiles that
// lead to a tool, the button's title. `alertFigure` draws the figure coral (a low battery).
struct TileFigure {
    QString value;
    QString unit;
    QString detail;
    QString action; // empty: no button
    bool alertFigure = false;

    bool operator==(const TileFigure&) const = default;
};

// The value and the unit as one run: "75%", "9.3 / 16 GB", "Plugged in".
QString figureLineText(const QString& value, const QString& unit);

// Each tile's figure; an absent value is the placeholder state before a reading or snapshot.
TileFigure cpuTileFigure(std::optional<double> cpuPercent, const QString& caption);
struct MemoryFigures {
    qint64 usedBytes = 0;
    qint64 totalBytes = 0;
};
TileFigure memoryTileFigure(std::optional<MemoryFigures> memory, const QString& leaderName);
struct DiskFigures {
    qint64 availableBytes = 0;
    qint64 totalBytes = 0;
};
TileFigure diskTileFigure(std::optional<DiskFigures> disk);
struct NetworkRates {
    double downloadBytesPerSecond = 0;
    double uploadBytesPerSecond = 0;
};
TileFigure networkTileFigure(std::optional<NetworkRates> rates);
struct BatteryFigures {
    int percent = 0;
    bool isCharging = false;
    bool isOnPower = false;
    std::optional<int> minutesLeft;
};
// `busiestName` is the first process of the reading, empty when there is none.
TileFigure batteryTileFigure(const BatteryFigures& battery, const QString& busiestName);
TileFigure powerTileFigure(bool lowPowerModeEnabled);
TileFigure gpuTileFigure(std::optional<double> gpuPercent, bool hasReading);

// The footer's status text in three runs, the byte count set apart from the words around it.
// Empty when nothing was cleared this month and no snapshot exists.
struct FooterStatus {
    QString lead; // "Cleared " or empty
    QString bytes;
    QString tail; // " this month" or " free on Macintosh HD"

    bool isEmpty() const { return bytes.isEmpty(); }
    QString text() const { return lead + bytes + tail; }
    bool operator==(const FooterStatus&) const = default;
};
FooterStatus footerStatus(qint64 clearedThisMonth, std::optional<qint64> availableBytes);

} // namespace corvane
