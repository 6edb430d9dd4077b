#pragma once

#include <QList>
#include <QString>

namespace corvane {

// A speed-test result in plain words: what the connection is good for, and three everyday
// uses with how each will go.
struct SpeedVerdict {
    enum class Tone { good, fair, poor };

    struct Line {
        QString title; // "Video calls"
        QString note; // "smooth"
        Tone tone = Tone::good;

        bool operator==(const Line&) const = default;
    };

    QString lead; // "Fast enough for"
    QString accent; // "video calls and 4K films", shown in the display face before a full stop
    QList<Line> lines; // video calls, 4K streaming, sending big files

    bool operator==(const SpeedVerdict&) const = default;

    SpeedVerdict(double downloadMbps, double uploadMbps);
};

// A short duration: "under a minute", "about 13 min", "about 4 hours".
QString durationText(double seconds);

} // namespace corvane
