#pragma once

#include "ui/motion/KeyframeTrack.h"

#include <algorithm>
#include <vector>

namespace corvane {

// The tracks of one play over a record of double fields: each track drives one field, all start
// together, and the play lasts as long as its longest track. Fields without a track keep the
// value they had when the play began.
template <class Record>
struct KeyframeTimeline {
    struct Track {
        double Record::*field = nullptr;
        KeyframeTrack keyframes;
    };
    std::vector<Track> tracks;

    double duration() const
    {
        double longest = 0;
        for (const Track& track : tracks)
            longest = std::max(longest, keyframeTrackDuration(track.keyframes));
        return longest;
    }

    // The record `seconds` into a play that began at `from`.
    Record sample(const Record& from, double seconds) const
    {
        Record value = from;
        for (const Track& track : tracks)
            value.*track.field = sampleKeyframeTrack(track.keyframes, from.*track.field, seconds);
        return value;
    }
};

} // namespace corvane
