#include "helper/BackgroundItemJobLeftStopped.h"

#include <utility>

namespace corvane {

namespace {

QString sentenceOf(const std::exception_ptr& error)
{
    if (!error)
        return unexpectedFailureSentence();
    try {
        std::rethrow_exception(error);
    } catch (...) {
        return describeCurrentException();
    }
}

} // namespace

BackgroundItemJobLeftStopped::BackgroundItemJobLeftStopped(std::exception_ptr refusal, Reason reason, QString manager)
    : refusal_(std::move(refusal))
    , refusalSentence_(sentenceOf(refusal_))
    , reason_(reason)
    , manager_(std::move(manager))
{
}

QString BackgroundItemJobLeftStopped::description() const
{
    QString why;
    switch (reason_) {
    case Reason::fileChanged:
        why = QStringLiteral("its file is no longer the one that was stopped");
        break;
    case Reason::noCopy:
        why = QStringLiteral("Corvane could not keep a copy of its file to load it from");
        break;
    case Reason::managerRefused:
        why = manager_ + QStringLiteral(" could not load it again");
        break;
    case Reason::loadedByName:
        why = QStringLiteral("its manager would load whatever file then has its name, not the one that was checked");
        break;
    }
    return refusalSentence_ + QStringLiteral(" Its job stays stopped: ") + why + QLatin1Char('.');
}

} // namespace corvane
