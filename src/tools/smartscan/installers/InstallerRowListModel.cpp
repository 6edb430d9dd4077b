/*
 * Turns the installers and their ticks into the rows of a Qt list model. A new listing is split
 * into two parts, and the base class receives the finished rows to replace the old ones. Texts are
 * not stored in the rows but made in data() from the home folder and the clock given at
 * construction. Whoever changes the list or the ticks has to hand in both again.
 */
#include "tools/smartscan/installers/InstallerRowListModel.h"

#include "platform/foundation/EnumRoleNames.h"
#include "platform/foundation/PathText.h"
#include "tools/smartscan/installers/InstallersPageText.h"
#include "tools/smartscan/trashfinds/TrashFindsScanner.h"

#include <QSet>

#include <utility>

namespace corvane {

InstallerRowListModel::InstallerRowListModel(QString home, std::function<QDateTime()> now, QObject* parent)
    : RowReusingListModel(parent)
    , home_(std::move(home))
    , now_(std::move(now))
{
}

void InstallerRowListModel::setInstallers(const QList<InstallerFile>& installers, const QSet<QString>& selected)
{
    QList<InstallerRow> rows;
    rows.reserve(installers.size());
    // One pass for each part keeps the given order inside it. With A not installed and B and C
    // installed, the rows become B, C, A.
    for (const bool installed : {true, false}) {
        QString heading = QString::fromUtf16(installed ? installedSection : otherSection);
        for (const InstallerFile& file : installers) {
            // The exchange hands the heading to the part's first row and leaves an empty string
            // for the rest, so B and A above carry headings and C none. A part without installers
            // adds no row and so no heading.
            if (file.installedApp.has_value() == installed)
                rows.append({file, selected.contains(file.id()), std::exchange(heading, QString())});
        }
    }
    replaceRows(rows);
}

QVariant InstallerRowListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const InstallerRow& row = rows_.at(index.row());
    const InstallerFile& file = row.file;
    // There is no default case: a role outside the enum, such as Qt::DisplayRole, falls through to
    // the empty value at the end.
    switch (static_cast<Role>(role)) {
    case Role::installerId:
        return file.id();
    case Role::fileName:
        return shownPathText(file.find.url.section(QLatin1Char('/'), -1));
    case Role::folder:
        return file.folder(home_);
    case Role::detail:
        // The clock is asked at each read, so "added today" is judged by the moment of reading,
        // not by when the rows were set.
        return installers_text::rowDetail(file.folder(home_),
                                          TrashFindsScanner::addedPhrase(file.find.modified, now_()));
    case Role::tag:
        return installers_text::rowTag(file.installedApp, file.copies);
    case Role::hasInstalledApp:
        return file.installedApp.has_value();
    case Role::section:
        return QString::fromUtf16(file.installedApp ? installedSection : otherSection);
    case Role::heading:
        return row.heading;
    case Role::bytes:
        return file.find.bytes;
    case Role::sizeText:
        return installers_text::size(file.find.bytes);
    case Role::isSelected:
        return row.isSelected;
    }
    return {};
}

QHash<int, QByteArray> InstallerRowListModel::roleNames() const
{
    return enumRoleNames<Role>();
}

} // namespace corvane
