/*
 * Drains an event stream into a list and picks the progress values out of such a list, keeping
 * their order.
 */
#pragma once

#include "tools/scanning/ScanEventStream.h"

#include <QList>

namespace corvane::test {

// Every event up to the end of the stream.
inline QList<ScanEvent> readAll(ScanEventStream stream)
{
    QList<ScanEvent> events;
    while (auto event = stream.next())
        events.append(std::move(*event));
    return events;
}

inline QList<ScanProgress> progressOf(const QList<ScanEvent>& events)
{
    QList<ScanProgress> progress;
    for (const ScanEvent& event : events) {
        // The pointer is null for an event of another kind, which is skipped.
        if (const ScanProgress* value = event.progressValue())
            progress.append(*value);
    }
    return progress;
}

} // namespace corvane::test
