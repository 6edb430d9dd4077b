#pragma once

#include "platform/foundation/ValueRowsModel.h"
#include "tools/veviroduz/view/SpaceMapItemValue.h"
#include "tools/veviroduz/view/SpaceMapSliceValue.h"
#include "tools/veviroduz/view/VevirOduzToolViewModel.h"
#include "ui/ViewModelBinding.h"

#include <QDateTime>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class QAbstractItemModel;
class QTimer;
#include <QStringList>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvane {

class SpaceMapRowsModel;
class UserDefaults;
class VevirOduzItemListModel;

// What the Space Map page shows of its view model: the face, the intro's and the scanning
// face's words, the results header with its status line, crumb trail and chosen map style, the
// folder list's title and line, the items as the views take them, and the rules of a click on
// the map. The style lives in the user defaults under "spaceMap.view". GUI thread.
class VevirOduzPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/foundation/UserDefaults.h")
    Q_PROPERTY(corvane::VevirOduzToolViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(corvane::UserDefaults* defaults READ defaults WRITE setDefaults NOTIFY defaultsChanged)

    // "welcome", "scanning" or "map".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(bool showsBottomBar READ showsBottomBar NOTIFY changed)
    Q_PROPERTY(QString diskTitle READ diskTitle NOTIFY changed)
    Q_PROPERTY(QString introSubtitle READ introSubtitle NOTIFY changed)
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY changed)
    Q_PROPERTY(double foundBytes READ foundBytes NOTIFY changed)
    Q_PROPERTY(QString scanningDetail READ scanningDetail NOTIFY changed)
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY statusLineChanged)

    // CrumbRole per shown crumb; per crumb the "…" menu offers.
    Q_PROPERTY(corvane::ValueRowsModel* crumbs READ crumbs CONSTANT)
    Q_PROPERTY(corvane::ValueRowsModel* hiddenCrumbs READ hiddenCrumbs CONSTANT)
    Q_PROPERTY(bool crumbsCollapsed READ crumbsCollapsed NOTIFY changed)

    // The stored value as it is, and the drawing it names.
    Q_PROPERTY(QString styleRawValue READ styleRawValue WRITE setStyleRawValue NOTIFY styleChanged)
    Q_PROPERTY(QString style READ style NOTIFY styleChanged)
    Q_PROPERTY(QString drawingIdentity READ drawingIdentity NOTIFY drawingChanged)
    Q_PROPERTY(QString drawingHint READ drawingHint NOTIFY styleChanged)
    // The stored values offered, each its own title.
    Q_PROPERTY(QStringList styleOptions READ styleOptions CONSTANT)

    Q_PROPERTY(QList<corvane::SpaceMapItemValue> items READ items NOTIFY itemsChanged)
    // The same items as the folder list's rows, which change in place with each listing.
    Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
    // The rows the map showed last, kept when the page lets go of the map so that the face on its
    // way out still lists them.
    Q_PROPERTY(QAbstractItemModel* heldRows READ heldRows CONSTANT)
    // Whether any item listed may be ticked: the list then keeps a tick column on every row.
    Q_PROPERTY(bool hasTickColumn READ hasTickColumn NOTIFY itemsChanged)
    // The items' slices for the tiles and for the bubbles and rings, worked out once a listing:
    // a folder of thousands is never handed to the drawings item by item.
    Q_PROPERTY(QList<corvane::SpaceMapSliceValue> tileSlices READ tileSlices NOTIFY itemsChanged)
    Q_PROPERTY(QList<corvane::SpaceMapSliceValue> mapSlices READ mapSlices NOTIFY itemsChanged)
    Q_PROPERTY(QString folderTitle READ folderTitle NOTIFY changed)
    Q_PROPERTY(QString folderTitleKind READ folderTitleKind NOTIFY changed)
    Q_PROPERTY(QString folderDetail READ folderDetail NOTIFY folderSummaryChanged)
    // The figure of folderDetail, for the drawings to show the same one.
    Q_PROPERTY(double folderBytes READ folderBytes NOTIFY folderSummaryChanged)
    // What the folder list says when it has no rows.
    Q_PROPERTY(QString emptyFolderText READ emptyFolderText NOTIFY folderSummaryChanged)
    // Whether the last folder change asked for motion: crumbs and their menu do not.
    Q_PROPERTY(bool animatesFolderChange READ animatesFolderChange NOTIFY drawingChanged)

    Q_PROPERTY(QString startOverMessage READ startOverMessage NOTIFY changed)

public:
    enum class CrumbRole {
        relativePath = Qt::UserRole + 1,
        title,
        isCurrent,
    };
    Q_ENUM(CrumbRole)

    // How the page reads the time; an empty clock takes the view model's, the zone the system's.
    struct Environment {
        std::function<QDateTime()> now;
        std::optional<QTimeZone> zone;
    };

    static constexpr const char* styleKey = "spaceMap.view";

    explicit VevirOduzPageModel(QObject* parent = nullptr);
    VevirOduzPageModel(Environment environment, QObject* parent = nullptr);
    ~VevirOduzPageModel() override;

    VevirOduzToolViewModel* viewModel() const { return viewModel_; }
    void setViewModel(VevirOduzToolViewModel* viewModel);
    UserDefaults* defaults() const;
    void setDefaults(UserDefaults* defaults);

    QString phase() const;
    bool showsBottomBar() const;
    QString diskTitle() const;
    QString introSubtitle() const;
    QString idleTag() const;
    double foundBytes() const;
    QString scanningDetail() const;
    QString currentLocation() const;
    QString statusLine() const;

    ValueRowsModel* crumbs() const { return crumbs_; }
    ValueRowsModel* hiddenCrumbs() const { return hiddenCrumbs_; }
    bool crumbsCollapsed() const;

    QString styleRawValue() const;
    void setStyleRawValue(const QString& value);
    QString style() const;
    QString drawingIdentity() const;
    QString drawingHint() const;
    QStringList styleOptions() const;

    QList<SpaceMapItemValue> items() const;
    QAbstractItemModel* rows() const;
    QAbstractItemModel* heldRows() const;
    bool hasTickColumn() const;
    // At most this many items a slice each, then "Other".
    static constexpr int tileSliceLimit = 13;
    static constexpr int mapSliceLimit = 14;
    QList<SpaceMapSliceValue> tileSlices() const;
    QList<SpaceMapSliceValue> mapSlices() const;
    QString folderTitle() const;
    QString folderTitleKind() const;
    QString folderDetail() const;
    double folderBytes() const;
    QString emptyFolderText() const;
    bool animatesFolderChange() const { return animatesFolderChange_; }

    QString startOverMessage() const;

    // The route an item goes to when the edition offers it, else "".
    Q_INVOKABLE QString handOffRoute(const corvane::SpaceMapItemValue& item) const;
    Q_INVOKABLE bool canHandOff(const corvane::SpaceMapItemValue& item) const { return !handOffRoute(item).isEmpty(); }
    // "toggle", "open" or "nothing" for a click on the item in a drawing.
    Q_INVOKABLE QString mapClick(const corvane::SpaceMapItemValue& item) const;
    // A click on the item in a drawing, done.
    Q_INVOKABLE void clickOnMap(const corvane::SpaceMapItemValue& item);

    // Folder changes: from the list or the map with motion, from the crumbs without.
    Q_INVOKABLE void openFolder(const QString& relativePath);
    Q_INVOKABLE void openCrumb(const QString& relativePath);
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goForward();

    // "Start over": at once with nothing ticked; false when the question has to be asked first.
    Q_INVOKABLE bool startOverAtOnce();

Q_SIGNALS:
    void viewModelChanged();
    void defaultsChanged();
    void changed();
    // With every change, and each minute, as the map grows older.
    void statusLineChanged();
    void styleChanged();
    void drawingChanged();
    void itemsChanged();
    // The folder's figure and what it says without rows: with each listing, and when only what
    // the disk said of the folder changed, which leaves the items and the drawings as they are.
    void folderSummaryChanged();

private:
    QDateTime pageNow() const;
    void setAnimatesFolderChange(bool animates);
    void refreshCrumbs();
    // Keeps `shown` as the held rows when the page no longer shows the map.
    void holdRowsOnLeavingMap(const QList<VevirOduzItem>& shown, bool hadTickColumn);
    const QList<SpaceMapSliceValue>& slicesOf(std::optional<QList<SpaceMapSliceValue>>& cached, int limit) const;

    Environment environment_;
    ViewModelBinding<VevirOduzToolViewModel> viewModel_;
    QPointer<UserDefaults> defaults_;
    QMetaObject::Connection defaultsConnection_;
    bool animatesFolderChange_ = true;
    ValueRowsModel* crumbs_;
    ValueRowsModel* hiddenCrumbs_;
    SpaceMapRowsModel* rows_;
    VevirOduzItemListModel* held_;
    SpaceMapRowsModel* heldRows_;
    bool showedMap_ = false;
    bool heldTickColumn_ = false;
    // Says the status line again each minute: "mapped 5 minutes ago" does not stay true.
    QTimer* statusLineClock_;
    // The items and slices of the listing shown, once read.
    mutable std::optional<QList<SpaceMapItemValue>> items_;
    mutable std::optional<QList<SpaceMapSliceValue>> tileSlices_;
    mutable std::optional<QList<SpaceMapSliceValue>> mapSlices_;
    mutable std::optional<bool> hasTickColumn_;
};

} // namespace corvane
