#include "settings/NoticeCenter.h"

namespace corvane {

NoticeCenter::NoticeCenter(QObject* parent)
    : UpdateNotices(parent)
{
}

NoticeCenter::~NoticeCenter() = default;

void NoticeCenter::setUpdate(const UpdateState& state)
{
    if (update_ == state)
        return;
    update_ = state;
    Q_EMIT updateChanged();
}

void NoticeCenter::setUpdateActions(UpdateActions actions)
{
    updateActions_ = std::move(actions);
}

std::optional<NoticeKind> NoticeCenter::updateNotice(const UpdateState& state)
{
    switch (state.kind) {
    case UpdateState::Kind::found:
        return NoticeKind::updateFound;
    case UpdateState::Kind::downloading:
        return NoticeKind::updateDownloading;
    case UpdateState::Kind::ready:
        return NoticeKind::updateReady;
    case UpdateState::Kind::none:
    case UpdateState::Kind::checking:
    case UpdateState::Kind::upToDate:
    case UpdateState::Kind::failed:
        break;
    }
    return std::nullopt;
}

void NoticeCenter::close(NoticeKind kind)
{
    if (closed_.contains(kind))
        return;
    closed_.insert(kind);
    Q_EMIT closedChanged();
}

} // namespace corvane
