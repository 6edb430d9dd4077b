/*
 * Serves prepared signature facts from a hash table, guarded by a mutex so that a test may set
 * them while other threads read.
 */
#pragma once

#include "platform/apps/CodeSignatureReading.h"

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

namespace corvane::test {

// Signatures by path; a path not given reads as `unavailable`, as on this host.
class FakeCodeSignatures final : public CodeSignatureReading {
public:
    void set(const QString& path, CodeSignatureFacts facts)
    {
        const std::lock_guard guard(lock_);
        facts_.insert(path, std::move(facts));
    }

    CodeSignatureFacts read(const QString& path) const override
    {
        const std::lock_guard guard(lock_);
        // QHash::value returns default-constructed facts for an unknown path and does not insert
        // an entry.
        return facts_.value(path);
    }

    static CodeSignatureFacts signedBy(const QString& team, QStringList groups = {},
                                       CodeSignatureFacts::Status status = CodeSignatureFacts::Status::valid)
    {
        CodeSignatureFacts facts;
        facts.status = status;
        facts.teamIdentifier = team;
        // The requirement embeds the same team, so both fields agree: for team T1 the text ends in
        // "= T1".
        facts.designatedRequirement = QStringLiteral("anchor apple generic and certificate leaf[subject.OU] = ") + team;
        facts.applicationGroups = std::move(groups);
        return facts;
    }

private:
    mutable std::mutex lock_;
    QHash<QString, CodeSignatureFacts> facts_;
};

} // namespace corvane::test
