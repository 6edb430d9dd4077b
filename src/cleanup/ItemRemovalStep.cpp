/*
 * Reaches a planned item once, in the constructor, and keeps either its open handle or a problem
 * with the underlying error. The shown path is built as text beside the byte names that the
 * opening uses.
 */
#include "cleanup/ItemRemovalStep.h"

#include "platform/foundation/PathText.h"

#include <cerrno>

#include <string>
#include <vector>

namespace corvane {

namespace {

ReachProblem reachProblemOf(const SafeRemovalError& error)
{
    using Failure = SafeRemovalError::Failure;
    switch (error.failure) {
    case Failure::missing:
    case Failure::notAFolder:
        return ReachProblem::gone;
    case Failure::identityChanged:
        return ReachProblem::replaced;
    case Failure::symbolicLink:
        return ReachProblem::linkOnTheWay;
    case Failure::crossesMount:
    case Failure::otherVolume:
        return ReachProblem::otherVolume;
    // Failures without a case of their own count as unreadable, so they still stop the removal.
    default:
        return ReachProblem::unreadable;
    }
}

} // namespace

ItemRemovalStep::ItemRemovalStep(const QString& folder, const QStringList& components, const FileIdentity& expected)
    : path_(folder)
{
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(components.size()));
    bool exact = isExactPathText(folder);
    for (const QString& component : components) {
        names.push_back(pathBytes(component).toStdString());
        // A folder that already ends in "/" gets no second one: "/" and "a" give "/a", "/b" and
        // "a" give "/b/a".
        path_ += (path_.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + component;
        exact = exact && isExactPathText(component);
    }
    // A name read lossily would be turned into the bytes of another name, which may be another file.
    if (!exact) {
        // Set by hand because nothing is opened on this path; item_ stays empty.
        error_ = {SafeRemovalError::Failure::inexactName, EILSEQ};
        problem_ = ReachProblem::unreadable;
        return;
    }
    item_ = ResolvedItemHandle::open(pathBytes(folder).toStdString(), names, expected, &error_);
    if (!item_)
        problem_ = reachProblemOf(error_);
}

} // namespace corvane
