#pragma once

#include "platform/fs/ResolvedItemHandle.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// Why a planned item could not be reached again from its folder, in the terms the removers
// tell apart.
enum class ReachProblem {
    gone, // the item, or a folder on the way, is no longer there
    replaced, // the entry under its name is no longer the checked file
    linkOnTheWay, // a symbolic link on the way or at the item
    otherVolume, // the way or the item lies on another mount than its folder
    unreadable, // the folder, or an entry on the way, could not be opened or read, or its name
                // was read lossily (the error then says inexactName)
};

// The one way a remover touches a planned item: reached again from its authorized folder one
// opened folder at a time (never through a link, never onto another mount) and only while it is
// still the file of the expected identity; then acted on through its opened parent; then judged
// by what that parent holds, never by what its path names afterwards. Each remover keeps its
// own sentences and records.
class ItemRemovalStep {
public:
    // `components` lead from `folder` down to the item, one plain name each; all are path texts
    // (pathText), turned back into their bytes.
    ItemRemovalStep(const QString& folder, const QStringList& components, const FileIdentity& expected);

    // Set when the item could not be reached; nothing may then be done to it.
    std::optional<ReachProblem> problem() const { return problem_; }
    // The file-system layer's own reason, for the sentences that name it.
    const SafeRemovalError& error() const { return error_; }
    // Where the item was looked for, for messages.
    const QString& path() const { return path_; }

    // The reached item; only when there is no problem.
    const ResolvedItemHandle& item() const { return *item_; }
    // After the act: whether the folder the item was reached in no longer holds it.
    bool itemIsGone() const { return !item_->entryStillPresent(); }

private:
    std::optional<ResolvedItemHandle> item_;
    std::optional<ReachProblem> problem_;
    SafeRemovalError error_;
    QString path_;
};

} // namespace corvane
