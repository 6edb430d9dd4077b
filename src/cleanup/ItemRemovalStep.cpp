#include "cleanup/ItemRemovalStep.h"

#include <QFile>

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
    for (const QString& component : components) {
        names.push_back(QFile::encodeName(component).toStdString());
        path_ += (path_.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + component;
    }
    item_ = ResolvedItemHandle::open(QFile::encodeName(folder).toStdString(), names, expected, &error_);
    if (!item_)
        problem_ = reachProblemOf(error_);
}

} // namespace corvane
