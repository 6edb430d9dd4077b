/*
 * Keeps a page state as a case tag beside a variant payload. The constructor that takes both is
 * private, so a state comes from the default constructor or a factory, and these pair each tag
 * with its own payload type. Readers ask for the tag or take a payload pointer, which is null in
 * the other cases.
 */
#pragma once

#include "tools/duplicates/DuplicateGroup.h"

#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace corvane {

// What the Duplicates page shows. Two states are equal when they are the same case with equal
// payloads.
class DuplicateFinderState {
public:
    enum class Case : std::uint8_t { idle, scanning, loaded, executing, completed, failed };

    struct Scanning {
        double progress = 0; // 0…1
        QString currentFile; // what is being looked at
        bool operator==(const Scanning&) const = default;
    };
    struct Completed {
        int itemCount = 0; // copies removed
        qint64 vaultedBytes = 0; // bytes recorded for them
        bool operator==(const Completed&) const = default;
    };

    // The variant's first alternative is the empty one, so a default payload fits the idle tag.
    DuplicateFinderState() = default; // idle

    static DuplicateFinderState idle() { return {}; }
    static DuplicateFinderState scanning(double progress, QString currentFile)
    {
        return DuplicateFinderState(Case::scanning, Scanning{progress, std::move(currentFile)});
    }
    static DuplicateFinderState loaded(std::vector<DuplicateGroup> groups)
    {
        return DuplicateFinderState(Case::loaded, std::move(groups));
    }
    // Idle and executing carry the same empty payload; the tag alone tells them apart, in
    // comparisons too.
    static DuplicateFinderState executing() { return DuplicateFinderState(Case::executing, std::monostate{}); }
    static DuplicateFinderState completed(int itemCount, qint64 vaultedBytes)
    {
        return DuplicateFinderState(Case::completed, Completed{itemCount, vaultedBytes});
    }
    static DuplicateFinderState failed(QString message)
    {
        return DuplicateFinderState(Case::failed, std::move(message));
    }

    Case current() const { return case_; }

    // Each is present only in its own case.
    const Scanning* scanningPayload() const { return std::get_if<Scanning>(&payload_); }
    // The pointer leads into this object: keep the state in a variable while using it, since one
    // taken from a temporary state dangles.
    const std::vector<DuplicateGroup>* loadedGroups() const
    {
        return std::get_if<std::vector<DuplicateGroup>>(&payload_);
    }
    const Completed* completedPayload() const { return std::get_if<Completed>(&payload_); }
    const QString* failureMessage() const { return std::get_if<QString>(&payload_); }

    bool operator==(const DuplicateFinderState&) const = default;

private:
    using Payload = std::variant<std::monostate, Scanning, std::vector<DuplicateGroup>, Completed, QString>;

    DuplicateFinderState(Case state, Payload payload)
        : case_(state)
        , payload_(std::move(payload))
    {
    }

    Case case_ = Case::idle;
    Payload payload_;
};

} // namespace corvane
