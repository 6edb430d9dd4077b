#pragma once

#include <QString>
#include <QUrl>

namespace corvane {

// Where screenshots are saved and how they are named, from the user's macOS screenshot settings
// ("com.apple.screencapture": "location" and "name"), read only.
struct ScreenshotCapturePreferences {
    QUrl location; // the standardized folder URL, in directory form (its path ends in "/")
    QString namePrefix; // trimmed, never empty

    bool operator==(const ScreenshotCapturePreferences&) const = default;

    // Always answers. The location: the setting, with a leading "~" taken as the home folder
    // and a relative path taken from the process's current folder; without one,
    // <home>/Pictures/Screenshots when that folder exists (where GNOME saves screenshots), else
    // <home>/Desktop. The prefix: the setting trimmed, else "Screenshot". Only text values count.
    static ScreenshotCapturePreferences current(const QUrl& homeDirectory);
};

} // namespace corvane
