#pragma once

#include "cleanup/removal/RemovalProgress.h"

#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace corvane {

// Reads a running removal's progress a few times a second on the GUI thread and says it in the
// line that tells the removal runs, e.g. "Removing 1,204 of 31,497 copies…". The worker only
// stores its count; nothing is queued to the GUI thread per item.
class RemovalProgressWatch {
public:
    // `singular` and `plural` name the tool's items: "copy" and "copies"; `lineChanged` is called
    // on the GUI thread each time the line reads differently.
    RemovalProgressWatch(QString singular, QString plural, std::function<void()> lineChanged);
    RemovalProgressWatch(const RemovalProgressWatch&) = delete;
    RemovalProgressWatch& operator=(const RemovalProgressWatch&) = delete;

    // Watches `progress` until stop; what it said before is gone.
    void start(std::shared_ptr<RemovalProgress> progress);
    void stop();

    // Empty while nothing was handed to the remover or no removal is watched.
    const QString& line() const { return line_; }

    // The line a count reads as; empty before the first item was handed over.
    QString lineFor(RemovalProgress::Count count) const;

private:
    void read();
    void setLine(QString line);

    QString singular_;
    QString plural_;
    std::function<void()> lineChanged_;
    std::shared_ptr<RemovalProgress> progress_;
    QTimer timer_;
    QString line_;
};

} // namespace corvane
