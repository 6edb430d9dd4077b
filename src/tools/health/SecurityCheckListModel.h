#pragma once

#include "platform/foundation/KeyedRowListModel.h"
#include "tools/health/SecurityCheck.h"

namespace corvane {

inline SecurityCheckKind securityCheckRowKey(const SecurityCheck& check)
{
    return check.kind;
}

// The readings of the security checkup as the Mac Health page lists them, one row per
// protection; a new reading updates its row in place. GUI thread.
class SecurityCheckListModel final : public KeyedRowListModel<SecurityCheck, &securityCheckRowKey> {
    Q_OBJECT

public:
    enum class Role {
        kind = Qt::UserRole + 1, // "firewall" and so on
        title,
        state, // "checking", "good", "needsFix" or "unknown"
        detail,
    };
    Q_ENUM(Role)

    explicit SecurityCheckListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
