#pragma once

#include "tools/screenshots/view/ScreenshotFinderViewModel.h"
#include "ui/AuthorizedRootsProperty.h"
#include "ui/ViewModelBinding.h"
#include "ui/remove/LFRemovePresentation.h"

#include "access/AuthorizedScanRoot.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvane {

// What the Screenshots page keeps of its own and the words it shows: the remove dialog it
// presents, the free space measured before a permanent deletion, the tile clicked last (the
// anchor of Shift ranges), and how its clicks, pills and keys become the view model's
// selection operations. GUI thread.
class ScreenshotFinderPageModel : public QObject, public AuthorizedRootsProperty<ScreenshotFinderPageModel> {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(corvane::ScreenshotFinderViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // The window's folder grants, handed unread to every scan; undefined is none.
    Q_PROPERTY(QList<corvane::AuthorizedScanRoot> authorizedRoots READ authorizedRoots WRITE setAuthorizedRoots RESET
                   resetAuthorizedRoots NOTIFY authorizedRootsChanged)
    // Stored only; nothing on the page depends on it.
    Q_PROPERTY(bool isAppStoreEdition READ isAppStoreEdition WRITE setAppStoreEdition NOTIFY editionChanged)
    Q_PROPERTY(corvane::LFRemovePresentation* removal READ removal CONSTANT)
    Q_PROPERTY(bool confirmsMove READ confirmsMove NOTIFY confirmsMoveChanged)
    Q_PROPERTY(bool hasFreeBefore READ hasFreeBefore NOTIFY freeBeforeChanged)
    Q_PROPERTY(qint64 freeBefore READ freeBeforeValue NOTIFY freeBeforeChanged)
    Q_PROPERTY(QString lastClickedID READ lastClickedID NOTIFY lastClickedIDChanged)

    // "scanning" during the scan moment, else the state's case with moving shown as "loaded".
    Q_PROPERTY(QString phase READ phase NOTIFY pageChanged)
    // The start page's tag: "never checked", or what the last scan found and how long ago, kept
    // current as the minutes pass.
    Q_PROPERTY(QString idleTag READ idleTag NOTIFY idleTagChanged)
    Q_PROPERTY(bool isMoving READ isMoving NOTIFY pageChanged)
    // How far the running removal is; empty until the remover took the screenshots.
    Q_PROPERTY(QString removalProgressLine READ removalProgressLine NOTIFY pageChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY pageChanged)
    // The grid takes drags and the selection keys: results on screen, dialog closed.
    Q_PROPERTY(bool selectsInGrid READ selectsInGrid NOTIFY pageChanged)
    Q_PROPERTY(bool showsSelectionBar READ showsSelectionBar NOTIFY pageChanged)
    Q_PROPERTY(int scanFoundCount READ scanFoundCount NOTIFY pageChanged)
    Q_PROPERTY(QString scanLocation READ scanLocation NOTIFY pageChanged)
    Q_PROPERTY(QString scanningDetail READ scanningDetail NOTIFY pageChanged)
    // Then what the last removal left in place and why.
    Q_PROPERTY(QString doneDetail READ doneDetail NOTIFY pageChanged)
    Q_PROPERTY(bool offersReviewRemaining READ offersReviewRemaining NOTIFY pageChanged)

    Q_PROPERTY(bool hasItems READ hasItems NOTIFY itemsChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemsChanged)
    Q_PROPERTY(int confirmedCount READ confirmedCount NOTIFY itemsChanged)
    Q_PROPERTY(int likelyCount READ likelyCount NOTIFY itemsChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY itemsChanged)
    Q_PROPERTY(QString countLine READ countLine NOTIFY itemsChanged)
    Q_PROPERTY(bool hasNotCheckedNote READ hasNotCheckedNote NOTIFY summaryChanged)
    Q_PROPERTY(QString notCheckedNote READ notCheckedNote NOTIFY summaryChanged)
    // "All", "Confirmed" or "Likely": the pill that is on.
    Q_PROPERTY(QString filterPill READ filterPill NOTIFY filterChanged)

    // The ticked ids in order; a tile asks isSelected again on selectionChanged.
    Q_PROPERTY(QStringList selectedIdentifiers READ selectedIdentifiers NOTIFY selectionChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedBytesText READ selectedBytesText NOTIFY selectionChanged)
    Q_PROPERTY(QString selectionCountText READ selectionCountText NOTIFY selectionChanged)
    // Both say a removal runs from the moment it is confirmed.
    Q_PROPERTY(QString selectionHint READ selectionHint NOTIFY actionBarChanged)
    Q_PROPERTY(QString removeButtonTitle READ removeButtonTitle NOTIFY actionBarChanged)
    // Something is ticked and neither a scan nor a removal runs.
    Q_PROPERTY(bool removalAllowed READ removalAllowed NOTIFY actionBarChanged)
    // Whether the selection bar's "Select All" ticks anything; when not, why not.
    Q_PROPERTY(bool canSelectAllVisible READ canSelectAllVisible NOTIFY selectionChanged)
    Q_PROPERTY(QString selectAllHelp READ selectAllHelp NOTIFY selectionChanged)

public:
    // How the page reaches the host; each left empty takes the application's own.
    struct Environment {
        std::function<std::optional<qint64>()> homeFreeSpace; // volumeAvailableCapacity of the home folder
        std::function<void(const QStringList& paths)> reveal; // revealInFileManager
        std::function<bool()> shiftIsHeld; // the modifiers of the event being handled
    };

    explicit ScreenshotFinderPageModel(QObject* parent = nullptr);
    ScreenshotFinderPageModel(Environment environment, QObject* parent = nullptr);
    ~ScreenshotFinderPageModel() override;

    ScreenshotFinderViewModel* viewModel() const { return viewModel_; }
    void setViewModel(ScreenshotFinderViewModel* viewModel);
    bool isAppStoreEdition() const { return isAppStoreEdition_; }
    void setAppStoreEdition(bool appStore);
    LFRemovePresentation* removal() const { return removal_; }
    bool confirmsMove() const { return removal_->isPresented(); }
    bool hasFreeBefore() const { return freeBefore_.has_value(); }
    const std::optional<qint64>& freeBefore() const { return freeBefore_; }
    qint64 freeBeforeValue() const { return freeBefore_.value_or(0); }
    const QString& lastClickedID() const { return lastClickedID_; }

    QString phase() const;
    QString idleTag() const;
    bool isMoving() const;
    QString removalProgressLine() const;
    bool isScanning() const;
    bool selectsInGrid() const;
    bool showsSelectionBar() const;
    int scanFoundCount() const;
    QString scanLocation() const;
    QString scanningDetail() const;
    QString doneDetail() const;
    bool offersReviewRemaining() const { return hasItems(); }

    bool hasItems() const { return itemCount() > 0; }
    int itemCount() const;
    int confirmedCount() const;
    int likelyCount() const;
    QString totalText() const;
    QString countLine() const;
    bool hasNotCheckedNote() const;
    QString notCheckedNote() const;
    QString filterPill() const;

    QStringList selectedIdentifiers() const;
    Q_INVOKABLE bool isSelected(const QString& identifier) const;
    int selectedCount() const;
    bool canSelectAllVisible() const;
    QString selectAllHelp() const;
    QString selectedBytesText() const;
    QString selectionCountText() const;
    QString selectionHint() const;
    QString removeButtonTitle() const;
    bool removalAllowed() const;

    // "Scan for screenshots" and "Try Again": a scan of the page's roots.
    Q_INVOKABLE void startScan();
    // A tile's click: a Shift range from the anchor when both are shown, else a toggle; the
    // clicked tile becomes the anchor either way.
    Q_INVOKABLE void clickTile(const QString& identifier, bool shiftHeld);
    Q_INVOKABLE bool shiftIsHeld() const;
    // A pill: "All", "Confirmed" or "Likely".
    Q_INVOKABLE void chooseFilter(const QString& pill);
    // A section is wholly ticked when it has tickable items and all of them are ticked.
    Q_INVOKABLE bool isWholeSectionSelected(const QStringList& selectableIdentifiers) const;
    // "Select all" or "Deselect" of a section.
    Q_INVOKABLE void toggleSection(const QStringList& itemIdentifiers, const QStringList& selectableIdentifiers);
    // Command-A over the grid: every shown item, likely ones included.
    Q_INVOKABLE void selectAllShown();
    // Escape: closes the dialog when it is open, else clears the ticks in the grid.
    Q_INVOKABLE void escapePressed();
    // The selection bar's buttons.
    Q_INVOKABLE void selectAllVisible();
    Q_INVOKABLE void deselectAll();
    Q_INVOKABLE void openRemoveDialog();
    Q_INVOKABLE void reviewWhatsLeft();
    Q_INVOKABLE void startOver();
    Q_INVOKABLE void cancelScan();
    Q_INVOKABLE void reveal(const QUrl& url) const;
    // A section header's count and size.
    Q_INVOKABLE QString sectionDetail(int itemCount, qint64 bytes) const;

Q_SIGNALS:
    void idleTagChanged();
    void viewModelChanged();
    void authorizedRootsChanged();
    void editionChanged();
    void confirmsMoveChanged();
    void freeBeforeChanged();
    void lastClickedIDChanged();
    void pageChanged();
    void itemsChanged();
    void summaryChanged();
    void filterChanged();
    void selectionChanged();
    void actionBarChanged();

private:
    void confirmRemoval(LFRemovalMethod method);
    void setFreeBefore(std::optional<qint64> bytes);
    void setLastClickedID(const QString& identifier);
    bool isLoaded() const;

    Environment environment_;
    ViewModelBinding<ScreenshotFinderViewModel> viewModel_;
    bool isAppStoreEdition_ = false;
    LFRemovePresentation* removal_;
    std::optional<qint64> freeBefore_;
    QString lastClickedID_;
};

} // namespace corvane
