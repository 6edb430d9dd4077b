#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvane {

// The folders of the map left before the one on screen and those stepped back from, nearest
// last, as Back and Forward walk them.
class VevirOduzFolderHistory {
public:
    // Shows the folder at the path; false when the map lacks it.
    using Show = std::function<bool(const QString& path)>;

    const QStringList& backPaths() const { return back_; }
    const QStringList& forwardPaths() const { return forward_; }

    // Each says whether the lists changed.
    bool clear() { return set({}, {}); }
    // `previous` was left for another folder opened: Back returns to it, Forward has nothing.
    bool opened(const QString& previous);
    // Steps from `current` to the nearest folder behind or ahead; one the map lacks leaves the
    // history without it. `current` is copied: showing another folder changes what it names.
    bool stepBack(QString current, const Show& show);
    bool stepForward(QString current, const Show& show);

private:
    bool stepAlong(bool backward, const QString& current, const Show& show);
    bool set(QStringList back, QStringList forward);
    static void step(QStringList& source, QStringList& target, const QString& current, const Show& show);

    QStringList back_;
    QStringList forward_;
};

} // namespace corvane
