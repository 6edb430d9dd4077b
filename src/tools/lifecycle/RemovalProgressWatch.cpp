/*
 * Polls a shared removal count on a timer and turns it into a line of text, calling back only when
 * that text changes. start and stop both clear the line; between them each tick reads the count,
 * words it with lineFor and passes it to setLine.
 */
#include "tools/lifecycle/RemovalProgressWatch.h"

#include "platform/foundation/CountPhrase.h"

namespace corvane {

namespace {

// Often enough to look alive, rarely enough that the GUI thread stays idle.
constexpr int readIntervalMs = 250;

} // namespace

RemovalProgressWatch::RemovalProgressWatch(QString singular, QString plural, std::function<void()> lineChanged)
    : singular_(std::move(singular))
    , plural_(std::move(plural))
    , lineChanged_(std::move(lineChanged))
{
    timer_.setInterval(readIntervalMs);
    // Capturing this is sound because the timer is a member: it and its connection end with the
    // watch.
    QObject::connect(&timer_, &QTimer::timeout, [this] { read(); });
}

void RemovalProgressWatch::start(std::shared_ptr<RemovalProgress> progress)
{
    progress_ = std::move(progress);
    setLine({});
    timer_.start();
}

void RemovalProgressWatch::stop()
{
    timer_.stop();
    progress_.reset();
    setLine({});
}

QString RemovalProgressWatch::lineFor(RemovalProgress::Count count) const
{
    if (count.total <= 0)
        return {};
    return QStringLiteral("Removing %1 of %2\u2026")
        .arg(groupedCount(count.completed), countedNoun(count.total, singular_, plural_));
}

void RemovalProgressWatch::read()
{
    if (progress_)
        setLine(lineFor(progress_->count()));
}

void RemovalProgressWatch::setLine(QString line)
{
    if (line == line_)
        return;
    // Stored before the call, so a callback that reads line() gets the new text.
    line_ = std::move(line);
    if (lineChanged_)
        lineChanged_();
}

} // namespace corvane
