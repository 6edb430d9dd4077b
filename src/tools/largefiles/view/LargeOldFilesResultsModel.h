#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace corvane {

class LargeOldFilesViewModel;
struct FileInventoryRecord;

// What one results page of Large & Old Files shows of the tool's view model, and its clicks
// handed back to it. The page makes one for itself, so the unfolded last month and the anchor
// of Shift ranges live as long as the page. Sections are worked out afresh from the view
// model's list and "now" whenever it publishes; a section list equal to the one shown is not
// published again, so the tiles are not made again when only the ticks moved. GUI thread.
class LargeOldFilesResultsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QObject* viewModel READ viewModelObject WRITE setViewModelObject NOTIFY viewModelChanged)
    Q_PROPERTY(bool showsRecent READ showsRecent WRITE setShowsRecent NOTIFY showsRecentChanged)
    // Empty before the first tile click.
    Q_PROPERTY(QString lastClickedID READ lastClickedIDText NOTIFY lastClickedIDChanged)

    // Each section: {group, titleLead, titleAccent, sizeText, countText, records}; each record:
    // {id, displayName, relativePath, cloudState, isCloudOnly, folderName, sizeText, fileExtension}.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(bool foldsLastMonth READ foldsLastMonth NOTIFY sectionsChanged)
    Q_PROPERTY(bool showsStickyNote READ showsStickyNote NOTIFY sectionsChanged)
    Q_PROPERTY(bool hasRecords READ hasRecords NOTIFY sectionsChanged)
    // Per group: {title, enabled} of its Select all / Deselect all button.
    Q_PROPERTY(QVariantMap sectionButtons READ sectionButtons NOTIFY selectionChanged)
    // Ticked id → true, for the tiles to look up.
    Q_PROPERTY(QVariantMap selectedSet READ selectedSet NOTIFY selectionChanged)
    Q_PROPERTY(QStringList selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(int tickedCount READ tickedCount NOTIFY selectionChanged)
    Q_PROPERTY(QString headlineSizeText READ headlineSizeText NOTIFY selectionChanged)
    Q_PROPERTY(QString headlineRest READ headlineRest NOTIFY selectionChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY selectionChanged)
    Q_PROPERTY(QString removeTitle READ removeTitle NOTIFY selectionChanged)
    Q_PROPERTY(bool isMovingToTrash READ isMovingToTrash NOTIFY isMovingToTrashChanged)

    Q_PROPERTY(QString subtitle READ subtitle NOTIFY headerChanged)
    // {value, title} of each kind offered, "All" first.
    Q_PROPERTY(QVariantList kindOptions READ kindOptions NOTIFY headerChanged)
    Q_PROPERTY(QString fileKind READ fileKind WRITE setFileKind NOTIFY headerChanged)

public:
    explicit LargeOldFilesResultsModel(QObject* parent = nullptr);

    QObject* viewModelObject() const;
    void setViewModelObject(QObject* object);
    void setViewModel(LargeOldFilesViewModel* viewModel);

    bool showsRecent() const { return showsRecent_; }
    void setShowsRecent(bool shows);
    const std::optional<QString>& lastClickedID() const { return lastClickedID_; }
    QString lastClickedIDText() const { return lastClickedID_.value_or(QString()); }

    QVariantList sections() const { return sections_; }
    bool foldsLastMonth() const;
    bool showsStickyNote() const { return showsStickyNote_; }
    bool hasRecords() const { return !sections_.isEmpty(); }
    QVariantMap sectionButtons() const;
    QVariantMap selectedSet() const;
    QStringList selection() const;
    int tickedCount() const;
    QString headlineSizeText() const;
    QString headlineRest() const;
    QString hint() const;
    QString removeTitle() const;
    bool isMovingToTrash() const;
    QString subtitle() const;
    QVariantList kindOptions() const;
    QString fileKind() const;
    void setFileKind(const QString& kind);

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

Q_SIGNALS:
    void viewModelChanged();
    void showsRecentChanged();
    void lastClickedIDChanged();
    void sectionsChanged();
    void selectionChanged();
    void isMovingToTrashChanged();
    void headerChanged();

private:
    void refreshSections();

    QPointer<LargeOldFilesViewModel> viewModel_;
    bool showsRecent_ = false;
    std::optional<QString> lastClickedID_;
    QVariantList sections_;
    bool showsStickyNote_ = false;
};

} // namespace corvane
