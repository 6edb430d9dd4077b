/*
 * Follows a folder choice through MacPermissionService, from the request given to a presenter to
 * the future that chooseScanRoot returns. FakePicker holds the completion until a test answers,
 * while the later tests put the real FolderPickerPanel in its place, first alone and then under a
 * QML dialog. The answer finishes the future within the same call, so the tests check isFinished
 * straight away and run no event loop. Cancelling gives an empty optional, and a bookmark that
 * cannot be made gives an exception. The two QML tests skip on opposite results of one probe, so a
 * host runs one or the other.
 */
#include "access/Bookmark.h"
#include "access/MacPermissionService.h"
#include "app/FolderPickerPanel.h"

#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using corvane::test::TemporaryDirectory;

namespace {

// Serves as the service's clock, which lets addedAt be compared for equality.
const QDateTime fixedNow = QDateTime::fromMSecsSinceEpoch(1700000000000LL, Qt::UTC);

// A picker that remembers what it was asked and answers only when the test says so.
struct FakePicker {
    QList<FolderPickerRequest> requests;
    // Holds the latest completion. A new request overwrites it and so releases the one before.
    FolderPickerCompletion completion;

    // The closure keeps a pointer to this object, so the picker must stay where it is for as long
    // as the service may present. The tests declare the picker before the service, which destroys
    // the service first.
    FolderPickerPresenter presenter()
    {
        return [this](const FolderPickerRequest& request, FolderPickerCompletion done) {
            requests << request;
            completion = std::move(done);
        };
    }
};

MacPermissionService serviceWith(FolderPickerPresenter presenter, bool securityScoped = false)
{
    return MacPermissionService(securityScoped, std::move(presenter), [] { return fixedNow; });
}

} // namespace

TEST(MacPermissionService, AsksForOneFolderWithTheFixedTexts)
{
    FakePicker picker;
    MacPermissionService service = serviceWith(picker.presenter());
    const auto future = service.chooseScanRoot();
    ASSERT_EQ(picker.requests.size(), 1);
    const FolderPickerRequest& request = picker.requests.first();
    EXPECT_EQ(request.title, QStringLiteral("Choose a folder to inspect"));
    EXPECT_EQ(request.message,
              QStringLiteral("Corvane will read metadata inside this folder. Nothing will be removed."));
    EXPECT_EQ(request.prompt, QStringLiteral("Choose Folder"));
    EXPECT_FALSE(request.canChooseFiles);
    EXPECT_TRUE(request.canChooseDirectories);
    EXPECT_FALSE(request.allowsMultipleSelection);
    EXPECT_FALSE(request.canCreateDirectories);
    EXPECT_FALSE(request.resolvesAliases);
    EXPECT_FALSE(future.isFinished()); // waits for the answer
    // Answers the open request so that the test does not end with it pending.
    picker.completion(std::nullopt);
}

TEST(MacPermissionService, CancelOrNoAnswerGivesNone)
{
    struct Case {
        const char* name;
        void (*answer)(FakePicker&);
    };
    // The first three rows call the completion with no URL, an empty URL and a URL that names no
    // local file. The last destroys it uncalled, so there the future can finish only because the
    // released callable answers for itself; otherwise a caller would wait forever.
    const Case cases[] = {
        {"cancelled", [](FakePicker& picker) { picker.completion(std::nullopt); }},
        {"empty url", [](FakePicker& picker) { picker.completion(QUrl()); }},
        {"not a file url", [](FakePicker& picker) { picker.completion(QUrl(QStringLiteral("https://example.org/"))); }},
        {"completion dropped unanswered", [](FakePicker& picker) { picker.completion = {}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePicker picker;
        MacPermissionService service = serviceWith(picker.presenter());
        auto future = service.chooseScanRoot();
        c.answer(picker);
        ASSERT_TRUE(future.isFinished());
        EXPECT_FALSE(future.result().has_value());
    }
}

TEST(MacPermissionService, ChosenFolderBecomesANewRoot)
{
    TemporaryDirectory dir;
    const QString folder = dir.makeDirectory(QStringLiteral("My Projects"));
    for (const bool securityScoped : {false, true}) {
        SCOPED_TRACE(securityScoped);
        FakePicker picker;
        MacPermissionService service = serviceWith(picker.presenter(), securityScoped);
        EXPECT_EQ(service.requiresSecurityScopedAccess(), securityScoped);
        auto first = service.chooseScanRoot();
        picker.completion(QUrl::fromLocalFile(folder));
        // FakePicker still holds the callable after its first use, so this really is a second call
        // on the same request. It must neither throw nor replace the folder already delivered.
        picker.completion(std::nullopt); // a second answer changes nothing
        // Asks again for the same folder to show that an id belongs to one choice and is not
        // derived from the path.
        auto second = service.chooseScanRoot();
        picker.completion(QUrl::fromLocalFile(folder));

        ASSERT_TRUE(first.isFinished() && second.isFinished());
        const std::optional<AuthorizedScanRoot> root = first.result();
        ASSERT_TRUE(root.has_value());
        EXPECT_FALSE(root->id.isNull());
        EXPECT_NE(root->id, second.result()->id);
        EXPECT_EQ(root->displayName, QStringLiteral("My Projects"));
        EXPECT_EQ(root->requiresSecurityScopedAccess, securityScoped);
        EXPECT_EQ(root->addedAt, fixedNow);
        // Resolving the data back to the path shows that the bookmark refers to the chosen folder,
        // which the display name alone would not prove.
        const auto resolution = resolveBookmarkData(root->bookmarkData);
        ASSERT_TRUE(resolution.has_value());
        EXPECT_EQ(resolution->path, folder);
    }
}

TEST(MacPermissionService, BookmarkFailureReachesTheCaller)
{
    TemporaryDirectory dir;
    FakePicker picker;
    MacPermissionService service = serviceWith(picker.presenter());
    auto future = service.chooseScanRoot();
    // The parent exists but this entry was never created, so no bookmark can be made for it. The
    // future still finishes and rethrows the error from result(), which lets a caller tell this
    // from a cancelled choice.
    picker.completion(QUrl::fromLocalFile(dir.filePath(QStringLiteral("vanished"))));
    ASSERT_TRUE(future.isFinished());
    EXPECT_THROW(future.result(), BookmarkCreationError);
}

TEST(FolderPickerPanel, WithoutADialogTheRequestIsAnsweredAsCancelled)
{
    // Nothing is connected to the panel's signal here, so it has to answer by itself at once.
    FolderPickerPanel picker;
    MacPermissionService service = serviceWith(picker.presenter());
    auto future = service.chooseScanRoot();
    ASSERT_TRUE(future.isFinished());
    EXPECT_FALSE(future.result().has_value());
    EXPECT_FALSE(picker.isPresenting());
}

TEST(FolderPickerPanel, CarriesTheRequestAndTheAnswer)
{
    TemporaryDirectory dir;
    const QString folder = dir.makeDirectory(QStringLiteral("Photos"));
    // On the heap so that the test can destroy the panel at the end while the service is still
    // alive.
    auto picker = std::make_unique<FolderPickerPanel>();
    // The spy is the one listener, and with it the request stays open, unlike in the test above
    // where nobody listens.
    QSignalSpy requested(picker.get(), &FolderPickerPanel::presentationRequested);
    MacPermissionService service = serviceWith(picker->presenter());

    auto chosen = service.chooseScanRoot();
    ASSERT_EQ(requested.size(), 1);
    EXPECT_TRUE(picker->isPresenting());
    EXPECT_EQ(picker->title(), QStringLiteral("Choose a folder to inspect"));
    EXPECT_EQ(picker->prompt(), QStringLiteral("Choose Folder"));
    picker->finish(QUrl::fromLocalFile(folder));
    ASSERT_TRUE(chosen.isFinished());
    ASSERT_TRUE(chosen.result().has_value());
    EXPECT_EQ(chosen.result()->displayName, QStringLiteral("Photos"));
    EXPECT_FALSE(picker->isPresenting());

    // A second request replaces one still open, which counts as cancelled.
    auto superseded = service.chooseScanRoot();
    auto current = service.chooseScanRoot();
    ASSERT_TRUE(superseded.isFinished());
    EXPECT_FALSE(superseded.result().has_value());
    EXPECT_FALSE(current.isFinished());
    // The picker going away while asked answers as cancelled too.
    picker.reset();
    ASSERT_TRUE(current.isFinished());
    EXPECT_FALSE(current.result().has_value());
}

// The folder dialog drawn by Qt Quick (used where the desktop offers no native one) needs
// the Qt.labs.folderlistmodel module (Debian: qml6-module-qt-labs-folderlistmodel).
bool quickFolderDialogAvailable()
{
    // A missing module makes the component report an error and not become ready, so the probe
    // returns false without throwing.
    QQmlEngine engine;
    QQmlComponent probe(&engine);
    probe.setData("import Qt.labs.folderlistmodel\nimport QtQml\nQtObject {}", QUrl());
    return probe.isReady();
}

class ScanRootFolderPickerQml : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Connected before the component is created, so warnings raised during creation are
        // collected as well.
        QObject::connect(&engine_, &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors)
                warnings_ << error.toString();
        });
        // Inside a window from the start, as in the application, so the dialog finds its parent.
        component_ = std::make_unique<QQmlComponent>(&engine_);
        // The URL places this inline source in the application's own QML directory. QML looks up
        // unqualified types beside the document, which is how ScanRootFolderPicker is found
        // without an import.
        component_->setData(
            "import QtQuick\n"
            "Window {\n"
            "    id: window\n"
            "    required property QtObject picker\n"
            "    ScanRootFolderPicker { picker: window.picker }\n"
            "}\n",
            QUrl(QStringLiteral("qrc:/qt/qml/Corvane/App/qml/ScanRootFolderPickerHost.qml")));
        ASSERT_TRUE(component_->isReady()) << component_->errorString().toStdString();
        // The picker is a required property, so it has to be supplied at creation; setting it
        // afterwards would be too late.
        object_.reset(component_->createWithInitialProperties(
            {{QStringLiteral("picker"), QVariant::fromValue<QObject*>(&picker_)}}));
        ASSERT_NE(object_, nullptr) << component_->errorString().toStdString();
        dialog_ = object_->findChild<QObject*>(QStringLiteral("scanRootFolderDialog"));
        ASSERT_NE(dialog_, nullptr);
    }

    QQmlEngine engine_;
    QStringList warnings_;
    FolderPickerPanel picker_;
    // Built from picker_, so it must be declared after it. Members are destroyed in reverse order,
    // which takes down object_ before the component, the service, the picker and the engine it
    // relies on.
    MacPermissionService service_ = serviceWith(picker_.presenter());
    std::unique_ptr<QQmlComponent> component_;
    std::unique_ptr<QObject> object_;
    // Points into the tree owned by object_ and is not deleted here.
    QObject* dialog_ = nullptr;
};

TEST_F(ScanRootFolderPickerQml, OpensTheDialogAndReportsCancelAndChoice)
{
    if (!quickFolderDialogAvailable())
        GTEST_SKIP() << "Qt.labs.folderlistmodel is not installed (qml6-module-qt-labs-folderlistmodel)";
    TemporaryDirectory dir;
    const QString folder = dir.makeDirectory(QStringLiteral("Chosen"));

    // The first opening starts where the request says, not in the process's working folder
    // (later ones start where the user last was, which the dialog keeps).
    const QString start = dir.makeDirectory(QStringLiteral("Start"));
    FolderPickerRequest placed = FolderPickerRequest::scanRoot();
    placed.directory = QUrl::fromLocalFile(start);
    // Starts as a present but empty URL. If the callback never ran, has_value() would stay true,
    // so the check below fails unless a real cancel arrived.
    std::optional<QUrl> placedAnswer = QUrl();
    // Goes to the presenter directly, because chooseScanRoot takes no argument through which a
    // starting folder could be given.
    picker_.presenter()(placed, [&](const std::optional<QUrl>& answer) { placedAnswer = answer; });
    EXPECT_TRUE(dialog_->property("visible").toBool());
    EXPECT_EQ(dialog_->property("currentFolder").toUrl().toString().toStdString(),
              QUrl::fromLocalFile(start).toString().toStdString());
    // Invoked by name on the same thread, so the call runs directly and the answer is already
    // there on the next line.
    QMetaObject::invokeMethod(dialog_, "reject");
    EXPECT_FALSE(placedAnswer.has_value());

    auto cancelled = service_.chooseScanRoot();
    EXPECT_TRUE(dialog_->property("visible").toBool());
    EXPECT_EQ(dialog_->property("title").toString(), QStringLiteral("Choose a folder to inspect"));
    EXPECT_EQ(dialog_->property("acceptLabel").toString(), QStringLiteral("Choose Folder"));
    QMetaObject::invokeMethod(dialog_, "reject");
    ASSERT_TRUE(cancelled.isFinished());
    EXPECT_FALSE(cancelled.result().has_value());

    auto chosen = service_.chooseScanRoot();
    // Setting the folder and then accepting stands in for the user's pick.
    dialog_->setProperty("selectedFolder", QUrl::fromLocalFile(folder));
    QMetaObject::invokeMethod(dialog_, "accept");
    ASSERT_TRUE(chosen.isFinished());
    ASSERT_TRUE(chosen.result().has_value());
    EXPECT_EQ(chosen.result()->displayName, QStringLiteral("Chosen"));

    // Covers creation and all three openings, since the list is never cleared.
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScanRootFolderPickerQml, ADialogThatCannotOpenAnswersAsCancelled)
{
    if (quickFolderDialogAvailable())
        GTEST_SKIP() << "the dialog can open here; this covers hosts where its implementation is missing";
    // The request must finish and isPresenting must drop back to false, or the screen would wait
    // on a dialog that never appeared.
    auto future = service_.chooseScanRoot();
    ASSERT_TRUE(future.isFinished());
    EXPECT_FALSE(future.result().has_value());
    EXPECT_FALSE(picker_.isPresenting());
}
