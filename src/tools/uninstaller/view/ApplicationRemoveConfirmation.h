#pragma once

#include "ui/remove/LFRemoveDialog.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvane {

class AppUninstallerViewModel;
class HoppingAppsIconCache;
class LFRemovePresentation;

// App Uninstaller's remove dialog: Trash first, titled for the app or for the ticked items.
// Confirming notes the free space before a permanent delete and the app's icon, which the page
// keeps showing once the app is gone, then starts the removal; how it went comes from the view
// model alone. One per page, GUI thread.
class ApplicationRemoveConfirmation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("tools/uninstaller/AppUninstallerViewModel.h")
    Q_PROPERTY(corvane::AppUninstallerViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // For LFRemovePresenter.
    Q_PROPERTY(QObject* presentation READ presentationObject CONSTANT)
    Q_PROPERTY(bool confirmsMove READ confirmsMove NOTIFY confirmsMoveChanged)
    Q_PROPERTY(bool hasFreeBefore READ hasFreeBefore NOTIFY confirmed)
    Q_PROPERTY(qint64 freeBefore READ freeBeforeBytes NOTIFY confirmed)
    Q_PROPERTY(bool hasRemovedIcon READ hasRemovedIcon NOTIFY confirmed)
    Q_PROPERTY(QUrl removedIconSource READ removedIconSource NOTIFY confirmed)

public:
    struct Environment {
        // Bytes free to the user on the volume of a path, read afresh; readVolumeSpace's by default.
        std::function<std::optional<qint64>(const QString& path)> availableSpace;
        QString home; // HOME when empty
        HoppingAppsIconCache* icons = nullptr; // the process's one
    };

    explicit ApplicationRemoveConfirmation(QObject* parent = nullptr);
    ApplicationRemoveConfirmation(Environment environment, QObject* parent = nullptr);
    ~ApplicationRemoveConfirmation() override;

    // The dialog's content for the view model's review and ticks.
    static LFRemoveDialog::Content content(const AppUninstallerViewModel& viewModel);

    AppUninstallerViewModel* viewModel() const { return viewModel_; }
    void setViewModel(AppUninstallerViewModel* viewModel);
    LFRemovePresentation* presentation() const { return presentation_; }
    QObject* presentationObject() const;
    bool confirmsMove() const;

    const std::optional<qint64>& freeBefore() const { return freeBefore_; }
    bool hasFreeBefore() const { return freeBefore_.has_value(); }
    qint64 freeBeforeBytes() const { return freeBefore_.value_or(0); }
    const QImage& removedIcon() const { return removedIcon_; }
    bool hasRemovedIcon() const { return !removedIconSource_.isEmpty(); }
    const QUrl& removedIconSource() const { return removedIconSource_; }

    // Shows the dialog over the page.
    Q_INVOKABLE void present();
    // The dialog's answer.
    void confirmRemoval(LFRemovalMethod method);

Q_SIGNALS:
    void viewModelChanged();
    void confirmsMoveChanged();
    void confirmed();

private:
    Environment environment_;
    QPointer<AppUninstallerViewModel> viewModel_;
    LFRemovePresentation* presentation_;
    std::optional<qint64> freeBefore_;
    QImage removedIcon_;
    QUrl removedIconSource_;
};

} // namespace corvane
