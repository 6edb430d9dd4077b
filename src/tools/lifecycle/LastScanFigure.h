#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QObject;

namespace corvane {

class UserDefaults;

// A start page's tag counts what its tool's last scan found that is still there. When that
// scan's kept result shrinks (a removal, a file found already gone, another tool's removal) the
// stored figure comes down to what is left; the scan's date stays. Only lowers: a figure that
// grows again is a new scan's, which records itself. True when the figure changed.
bool lowerLastScanFigure(UserDefaults* defaults, const QString& dateKey, const QString& figureKey, qint64 left);
// The same for a tool that knows what left rather than what is left.
bool takeFromLastScanFigure(UserDefaults* defaults, const QString& dateKey, const QString& figureKey, qint64 gone);
// Runs `then` whenever the stored scan's date or figure changes, whoever changed it (the window
// lowers a tag whose tool holds no result), for as long as `context` lives.
void whenLastScanFigureChanges(UserDefaults* defaults, const QString& dateKey, const QString& figureKey,
                               QObject* context, std::function<void()> then);

} // namespace corvane
