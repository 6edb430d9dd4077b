/*
 * Supplies the QML texts for the access key folder from four inputs: phase, count, tag flag and
 * tag. Each setter stores a changed value and emits the one signal shared by all the properties,
 * which makes QML bindings read note and label again; both are worked out on every read and not
 * kept.
 */
#include "AccessKeyFolderTexts.h"

#include "tools/permissions/ApplicationPermissionsPageTexts.h"

#include <optional>

namespace corvane {

AccessKeyFolderTexts::AccessKeyFolderTexts(QObject* parent)
    : QObject(parent)
{
}

void AccessKeyFolderTexts::setPhase(int phase)
{
    // An unchanged value emits nothing, so bindings are not evaluated again for no reason.
    if (phase == phase_)
        return;
    phase_ = phase;
    Q_EMIT textsChanged();
}

void AccessKeyFolderTexts::setTakenBackCount(int count)
{
    if (count == takenBackCount_)
        return;
    takenBackCount_ = count;
    Q_EMIT textsChanged();
}

void AccessKeyFolderTexts::setHasIdleTag(bool has)
{
    if (has == hasIdleTag_)
        return;
    hasIdleTag_ = has;
    Q_EMIT textsChanged();
}

void AccessKeyFolderTexts::setIdleTag(const QString& tag)
{
    if (tag == idleTag_)
        return;
    idleTag_ = tag;
    Q_EMIT textsChanged();
}

QString AccessKeyFolderTexts::note() const
{
    return permissions_page::takenBackNote(takenBackCount_);
}

QString AccessKeyFolderTexts::label() const
{
    using permissions_page::AccessKeyPhase;
    // Any number other than 1 or 2 counts as idle, so a phase of 3 or -1 reads like 0.
    const AccessKeyPhase phase = phase_ == 2 ? AccessKeyPhase::done
        : phase_ == 1                        ? AccessKeyPhase::reading
                                             : AccessKeyPhase::idle;
    std::optional<QString> tag;
    // The flag alone decides whether there is a tag, so an empty idleTag_ is still passed on as
    // one while the flag holds.
    if (hasIdleTag_)
        tag = idleTag_;
    return permissions_page::accessKeyFolderLabel(phase, takenBackCount_, tag);
}

} // namespace corvane
