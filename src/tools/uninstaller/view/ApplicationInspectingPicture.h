#pragma once

#include "tools/applications/ApplicationInspectionProgress.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

// What the inspecting picture shows of an inspection's progress; no progress is before the
// first report.
class ApplicationInspectingPicture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Progress = std::optional<ApplicationInspectionProgress>;

    explicit ApplicationInspectingPicture(QObject* parent = nullptr);

    // Places checked of places to check, held to 0...1; 0 with nothing to check.
    static double fraction(const Progress& progress);
    // The bytes found, zero written as a number.
    static QString foundText(const Progress& progress);
    // "3 of 8 places", or "Finding places to check…" while the places are not known.
    static QString statusLine(const Progress& progress);
    // How many papers stick out of the folder, more as the bytes found grow.
    static int folderPapers(const Progress& progress);
    // The name in the gathering line.
    static QString gatheringName(const Progress& progress);
    static QString accessibilityLabel(const Progress& progress);

    // The same for QML, which reads the view model's progress as separate values.
    Q_INVOKABLE static double fraction(bool hasProgress, int checkedPlaces, int totalPlaces);
    Q_INVOKABLE static QString foundText(bool hasProgress, double bytesFound);
    Q_INVOKABLE static QString statusLine(bool hasProgress, int checkedPlaces, int totalPlaces);
    Q_INVOKABLE static int folderPapers(bool hasProgress, double bytesFound);
    Q_INVOKABLE static QString gatheringName(bool hasProgress, const QString& applicationName);
    Q_INVOKABLE static QString accessibilityLabel(bool hasProgress, const QString& applicationName, int checkedPlaces,
                                                  int totalPlaces);
};

} // namespace corvane
