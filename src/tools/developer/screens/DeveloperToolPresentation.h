#pragma once

#include "tools/developer/screens/DeveloperTool.h"

#include <QList>
#include <QString>

namespace corvane {

struct ScanFinding;

// How the page shows a developer finding: a short title, a one-line summary and the tools whose
// data it holds (never empty).
struct DeveloperToolPresentation {
    QString title;
    QString summary;
    QList<DeveloperTool> tools;

    bool operator==(const DeveloperToolPresentation&) const = default;

    // Chosen by the finding's rule identifier, with the tools named by its breakdowns.
    static DeveloperToolPresentation make(const ScanFinding& finding);
};

// The tools the finding's breakdowns name, each once, in the order they first appear.
QList<DeveloperTool> detectedTools(const ScanFinding& finding);

// "0 projects", "1 project", "3 projects".
QString projectCountPhrase(qsizetype count);

} // namespace corvane
