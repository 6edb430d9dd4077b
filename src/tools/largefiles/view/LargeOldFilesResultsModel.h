#pragma once

#include "tools/largefiles/LargeOldAgeGroup.h"
#include "tools/largefiles/view/LargeOldSectionButtons.h"
#include "tools/largefiles/view/LargeOldSectionRows.h"
#include "ui/DragSelection.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace corvane {

class LargeOldFilesViewModel;
class LargeOldSectionTiles;
struct FileInventoryRecord;

// What one results page of Large & Old Files shows of the tool's view model, and its clicks
// handed back to it. The page makes one for itself, so the unfolded last month and the anchor
// of Shift ranges live as long as the page. Sections are worked out afresh from the view
// model's list and "now" whenever it publishes; a section list equal to the one shown is not
// published again, so the tiles are not made again when only the ticks moved. GUI thread.
class LargeOldFilesResultsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The row roles share names; QML reaches every enum through its name.
    Q_CLASSINFO("RegisterEnumClassesUnscoped", "false")

    Q_PROPERTY(QObject* viewModel READ viewModelObject WRITE setViewModelObject NOTIFY viewModelChanged)
    Q_PROPERTY(bool showsRecent READ showsRecent WRITE setShowsRecent NOTIFY showsRecentChanged)
    // Empty before the first tile click.
    Q_PROPERTY(QString lastClickedID READ lastClickedIDText NOTIFY lastClickedIDChanged)

    // SectionRole per section, oldest first; each section's records a list model of RecordRole.
    Q_PROPERTY(corvane::LargeOldSectionRows* sections READ sections CONSTANT)
    Q_PROPERTY(bool foldsLastMonth READ foldsLastMonth NOTIFY sectionsChanged)
    Q_PROPERTY(bool showsStickyNote READ showsStickyNote NOTIFY sectionsChanged)
    Q_PROPERTY(bool hasRecords READ hasRecords NOTIFY sectionsChanged)
    Q_PROPERTY(QStringList selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString headlineSizeText READ headlineSizeText NOTIFY selectionChanged)
    Q_PROPERTY(QString headlineRest READ headlineRest NOTIFY selectionChanged)
    // Both say a removal runs from the moment it is confirmed.
    Q_PROPERTY(QString hint READ hint NOTIFY actionBarChanged)
    Q_PROPERTY(QString removeTitle READ removeTitle NOTIFY actionBarChanged)
    // Something is ticked and no removal runs.
    Q_PROPERTY(bool removalAllowed READ removalAllowed NOTIFY actionBarChanged)
    Q_PROPERTY(bool isMovingToTrash READ isMovingToTrash NOTIFY isMovingToTrashChanged)
    // How far the running removal is; empty until the remover took the files.
    Q_PROPERTY(QString removalProgressLine READ removalProgressLine NOTIFY removalProgressLineChanged)

    Q_PROPERTY(QString subtitle READ subtitle NOTIFY headerChanged)
    // The value of each kind offered, "All" first; kindTitle names it.
    Q_PROPERTY(QStringList kindOptions READ kindOptions NOTIFY headerChanged)
    Q_PROPERTY(QString fileKind READ fileKind WRITE setFileKind NOTIFY headerChanged)

public:
    enum class SectionRole {
        group = Qt::UserRole + 1,
        titleLead,
        titleAccent,
        sizeText,
        countText,
        recordCount,
        records, // the section's own record model, kept while the section shows
        // What follows moves with the ticks: its Select all / Deselect all button.
        buttonTitle,
        buttonEnabled,
    };
    Q_ENUM(SectionRole)
    enum class RecordRole {
        recordId = Qt::UserRole + 1,
        displayName,
        relativePath,
        authorizedRootIdentifier,
        cloudState,
        isCloudOnly,
        folderName,
        sizeText,
        fileExtension,
        isSelected, // moves with the ticks
    };
    Q_ENUM(RecordRole)

    explicit LargeOldFilesResultsModel(QObject* parent = nullptr);

    QObject* viewModelObject() const;
    void setViewModelObject(QObject* object);
    void setViewModel(LargeOldFilesViewModel* viewModel);

    bool showsRecent() const { return showsRecent_; }
    void setShowsRecent(bool shows);
    const std::optional<QString>& lastClickedID() const { return lastClickedID_; }
    QString lastClickedIDText() const { return lastClickedID_.value_or(QString()); }

    LargeOldSectionRows* sections() const { return sections_; }
    bool foldsLastMonth() const;
    bool showsStickyNote() const { return showsStickyNote_; }
    bool hasRecords() const { return sections_->rowCount() > 0; }
    QStringList selection() const;
    int tickedCount() const;
    QString headlineSizeText() const;
    QString headlineRest() const;
    QString hint() const;
    QString removeTitle() const;
    bool removalAllowed() const;
    bool isMovingToTrash() const;
    QString removalProgressLine() const;
    QString subtitle() const;
    QStringList kindOptions() const;
    QString fileKind() const;
    void setFileKind(const QString& kind);

    // The title of a kind offered; empty for an unknown value.
    Q_INVOKABLE QString kindTitle(const QString& kind) const;
    // A tile's click: a Shift-click with an anchor still listed ticks the range between them,
    // every other click toggles the one file. The clicked file becomes the anchor.
    Q_INVOKABLE void clickTile(const QString& recordID, bool shiftHeld);
    // A section's Select all / Deselect all.
    Q_INVOKABLE void toggleSection(const QString& group);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void clearSelection();
    // What a drag across the tiles worked out.
    Q_INVOKABLE void applyDragSelection(const QStringList& ids);
    Q_INVOKABLE void startOver();
    // Every tile's frame in the drag band's space, built or not: the grid of each section shown
    // in full lies at its group's top in `gridTops`, `left` from the band's left edge, with
    // `spacing` between tiles and lines.
    DragSelection::Frames tileFrames(const QVariantMap& gridTops, qreal left, int columns, qreal cellWidth,
                                     qreal cellHeight, qreal spacing) const;
    // Hands those frames to the band's LFDragSelection without a trip through the page, once a
    // worker has worked them out (tileFramesHanded); the frames the band was last handed are not
    // worked out and handed again.
    Q_INVOKABLE void publishTileFrames(QObject* band, const QVariantMap& gridTops, qreal left, int columns,
                                       qreal cellWidth, qreal cellHeight, qreal spacing);
    // Whether frames asked for are still being worked out.
    bool isHandingTileFrames() const { return framesHanded_ != framesAsked_; }

Q_SIGNALS:
    void viewModelChanged();
    void showsRecentChanged();
    void lastClickedIDChanged();
    void sectionsChanged();
    void selectionChanged();
    void isMovingToTrashChanged();
    void actionBarChanged();
    void removalProgressLineChanged();
    void headerChanged();
    // The band was handed the frames last asked for.
    void tileFramesHanded();

private:
    void refreshSections();
    void refreshTicks();
    // Works the sections out afresh; true when more than the ticks changed.
    bool rebuildSections();
    // The sections shown, as of the list's last change: a section's button and a Shift range
    // act on what the page shows rather than working the sections out again.
    const QList<LargeOldAgeSection>& shownSections();
    // The records each section shown lists, by group.
    QHash<QString, QList<FileInventoryRecord>> shownRecords() const;

    QPointer<LargeOldFilesViewModel> viewModel_;
    bool showsRecent_ = false;
    std::optional<QString> lastClickedID_;
    LargeOldSectionRows* sections_;
    QHash<QString, LargeOldSectionTiles*> recordRows_; // by group
    // Whether the records were loaded again since the tiles were made: while not, a rebuild
    // over the same files only moves the ticks.
    bool rowsStale_ = true;
    // The ticks and the same in order, as the band reads them at every change of the page:
    // sorted again only when the ticks differ.
    mutable std::pair<QSet<QString>, QStringList> sortedSelection_;
    // The list in sections by age, as of the list's last change.
    QList<LargeOldAgeSection> derivedSections_;
    LargeOldSectionButtons sectionButtons_;
    bool sectionsStale_ = true;
    bool showsStickyNote_ = false;
    // Grows whenever the tiles' rows are made again, moving the tiles' frames.
    quint64 rowsSerial_ = 0;
    // What the frames last handed to a band were worked out from.
    struct PublishedFrames {
        QPointer<QObject> band;
        QVariantMap gridTops;
        qreal left = 0;
        int columns = 0;
        qreal cellWidth = 0;
        qreal cellHeight = 0;
        qreal spacing = 0;
        quint64 rowsSerial = 0;

        bool operator==(const PublishedFrames&) const = default;
    };
    std::optional<PublishedFrames> publishedFrames_;
    // Grows with every handing over asked for, so only the latest reaches the band.
    quint64 framesAsked_ = 0;
    quint64 framesHanded_ = 0;
};

} // namespace corvane
