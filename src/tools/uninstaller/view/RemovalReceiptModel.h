#pragma once

#include "ui/ViewModelBinding.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace corvane {

class AppUninstallerViewModel;
class RemovalLeftBehindPlaces;

// What the uninstaller tells of a removal: the line while it starts, the receipt's note and
// the footer under the done page (the Trash sentence, the places left behind or the all-clear,
// the shared items kept). It follows the view model and stores nothing of its own.
class RemovalReceiptModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("tools/uninstaller/AppUninstallerViewModel.h")
    Q_MOC_INCLUDE("tools/uninstaller/view/RemovalLeftBehindPlaces.h")
    Q_PROPERTY(corvane::AppUninstallerViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(corvane::RemovalLeftBehindPlaces* places READ places CONSTANT)
    Q_PROPERTY(QString spinnerText READ spinnerText NOTIFY changed)
    // The done folder's note; empty without a receipt.
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(QString trashSentence READ trashSentence NOTIFY changed)
    Q_PROPERTY(bool hasResidueReport READ hasResidueReport NOTIFY changed)
    Q_PROPERTY(int leftBehindCount READ leftBehindCount NOTIFY changed)
    Q_PROPERTY(QString leftBehindHeading READ leftBehindHeading NOTIFY changed)
    Q_PROPERTY(QString leftBehindClosing READ leftBehindClosing NOTIFY changed)
    // The all-clear, only while no place was left behind and no entry of the application's name.
    Q_PROPERTY(QString nothingLeftHeading READ nothingLeftHeading NOTIFY changed)
    Q_PROPERTY(QString nothingLeftSentence READ nothingLeftSentence NOTIFY changed)
    // Over the entries of its name when they are all that was left; empty otherwise.
    Q_PROPERTY(QString nameOnlyHeading READ nameOnlyHeading NOTIFY changed)
    // Where data of the application may remain unlooked at; empty when there is no such place.
    Q_PROPERTY(QString unmatchedSentence READ unmatchedSentence NOTIFY changed)
    // The Library entries that carry only the application's name; empty when there is none.
    Q_PROPERTY(QString nameOnlySentence READ nameOnlySentence NOTIFY changed)
    Q_PROPERTY(QString sharedSentence READ sharedSentence NOTIFY changed)

public:
    // Shows files selected in the file manager; revealInFileManager by default.
    using Reveal = std::function<void(const QStringList& paths)>;

    explicit RemovalReceiptModel(QObject* parent = nullptr);
    // Paths below the home folder (HOME when empty) are shown from "~".
    RemovalReceiptModel(const QString& homePath, Reveal reveal, QObject* parent = nullptr);
    ~RemovalReceiptModel() override;

    AppUninstallerViewModel* viewModel() const { return viewModel_; }
    void setViewModel(AppUninstallerViewModel* viewModel);
    RemovalLeftBehindPlaces* places() const { return places_; }

    QString spinnerText() const;
    QString note() const;
    QString trashSentence() const;
    bool hasResidueReport() const;
    int leftBehindCount() const;
    QString leftBehindHeading() const;
    QString leftBehindClosing() const;
    QString nothingLeftHeading() const;
    QString nothingLeftSentence() const;
    QString nameOnlyHeading() const;
    QString unmatchedSentence() const;
    QString nameOnlySentence() const;
    QString sharedSentence() const;

    // "Show in Finder": every place left behind, listed or not.
    Q_INVOKABLE void showInFinder() const;

Q_SIGNALS:
    void viewModelChanged();
    void changed();

private:
    void refresh();

    QString homePath_;
    Reveal reveal_;
    ViewModelBinding<AppUninstallerViewModel> viewModel_;
    RemovalLeftBehindPlaces* places_;
};

} // namespace corvane
