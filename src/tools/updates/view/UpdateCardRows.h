#pragma once

#include "platform/foundation/KeyedRowListModel.h"

#include <QString>

namespace corvane {

// One update card: what it shows of its candidate, worded. Texts from the network or a bundle
// (names, versions, notes) are kept as they came; the page draws them as plain text.
struct UpdateCardRow {
    QString candidateID; // the bundle's path
    QString displayName;
    QString bundleIdentifier;
    QString applicationURL; // a file URL of the bundle
    bool isOwnUpdater = false;
    QString sourceLine;
    QString installedVersion;
    QString availableVersion;
    QString sizeText; // empty without a size
    QString notesSummary;
    QString notesText;
    QString notesTitle;
    QString releasedText; // empty without a date
    QString handOffTitle;
    QString handOffSymbol; // empty for none
    QString handOffHelp;
    QString note; // the sticky note; empty for none

    static QString keyOf(const UpdateCardRow& row) { return row.candidateID; }
    bool operator==(const UpdateCardRow&) const = default;
};

// The cards of the visible candidates, in the page's order. GUI thread.
class UpdateCardListModel : public KeyedRowListModel<UpdateCardRow, &UpdateCardRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        candidateID = Qt::UserRole + 1,
        displayName,
        bundleIdentifier,
        applicationURL,
        isOwnUpdater,
        sourceLine,
        installedVersion,
        availableVersion,
        sizeText,
        notesSummary,
        notesText,
        notesTitle,
        releasedText,
        handOffTitle,
        handOffSymbol,
        handOffHelp,
        note,
    };
    Q_ENUM(Role)

    explicit UpdateCardListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};

} // namespace corvane
