#pragma once

#include "platform/foundation/RowReusingListModel.h"
#include "tools/smartscan/trashfinds/InstallerFile.h"

#include <QDateTime>

#include <functional>

namespace corvane {

// One row of the Installers page: the installer, whether it is ticked, and the heading of its
// part of the list when it is the part's first row.
struct InstallerRow {
    InstallerFile file;
    bool isSelected = false;
    QString heading;

    static const QString& keyOf(const InstallerRow& row) { return row.file.id(); }
    bool operator==(const InstallerRow&) const = default;
};

// The installers as the page lists them: those whose app is installed first, then the others,
// each part in the order given (largest first). Rows keep their place while ticks change and
// leave range by range when a few are removed; a removal of many refills the rows shown rather
// than making them anew. The texts are made when a row is read. GUI thread.
class InstallerRowListModel final : public RowReusingListModel<InstallerRow, &InstallerRow::keyOf> {
    Q_OBJECT

public:
    enum class Role {
        installerId = Qt::UserRole + 1, // the find's identity
        fileName,
        folder, // below home where it lies there
        detail, // "in Downloads · added today"
        tag, // "Inkwell is installed", "Not installed · 2 copies"
        hasInstalledApp,
        section, // the heading of the row's part of the list
        heading, // the section when the row begins its part, else empty
        bytes,
        sizeText,
        isSelected,
    };
    Q_ENUM(Role)

    static constexpr const char16_t* installedSection = u"The app is already here";
    static constexpr const char16_t* otherSection = u"Your call";

    InstallerRowListModel(QString home, std::function<QDateTime()> now, QObject* parent = nullptr);

    // Installers largest first, as the view model holds them.
    void setInstallers(const QList<InstallerFile>& installers, const QSet<QString>& selected);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QString home_;
    std::function<QDateTime()> now_;
};

} // namespace corvane
