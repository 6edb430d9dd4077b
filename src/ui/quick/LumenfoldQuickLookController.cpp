/*
 * Runs the file preview: one current file, its content, and one QML window that shows it. preview
 * publishes the name and a loading state at once, starts the read in the background and opens the
 * window without waiting; the result then replaces the placeholder, unless a newer preview has
 * begun. The window is made on first need inside the current engine, so setEngine, which create
 * calls, has to run before a preview can be seen. Content and window are separate: closing only
 * hides the window.
 */
#include "LumenfoldQuickLookController.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/FilePathExtension.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/PathText.h"

#include <QJSEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace corvane {

namespace {

// Becomes null by itself when the controller is destroyed, so shared makes a new one instead of
// returning a dangling pointer.
QPointer<LumenfoldQuickLookController> installedQuickLookController;

CORVANE_LOGGING_CATEGORY(lcQuickLook, "QuickLook")

} // namespace

LumenfoldQuickLookController::LumenfoldQuickLookController(Reader reader, QObject* parent)
    : QObject(parent)
    , reader_(std::move(reader))
{
    // An empty reader selects the standard file reader; shared relies on this when it passes
    // Reader().
    if (!reader_)
        reader_ = [](const QString& path) { return readFilePreviewContent(path); };
}

LumenfoldQuickLookController::~LumenfoldQuickLookController()
{
    // The window's parent is the engine, not this controller, so it would otherwise outlive the
    // controller.
    if (panel_)
        delete panel_.data();
}

LumenfoldQuickLookController* LumenfoldQuickLookController::shared()
{
    // Made once for the process when nothing was installed; it lives as long as the process.
    if (installedQuickLookController == nullptr)
        installedQuickLookController = new LumenfoldQuickLookController(Reader());
    return installedQuickLookController;
}

void LumenfoldQuickLookController::setSharedInstance(LumenfoldQuickLookController* controller)
{
    installedQuickLookController = controller;
}

LumenfoldQuickLookController* LumenfoldQuickLookController::create(QQmlEngine* engine, QJSEngine*)
{
    LumenfoldQuickLookController* controller = shared();
    // Shared with other engines and C++ code: the engine must not delete it.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    // The engine that asked last hosts the window; when a second engine asks, the first one's
    // window is deleted.
    controller->setEngine(engine);
    return controller;
}

void LumenfoldQuickLookController::setEngine(QQmlEngine* engine)
{
    // Asking again from the same engine must not destroy a window that may be open.
    if (engine == engine_)
        return;
    // A window of another engine goes with it; the next preview makes one in this engine.
    if (panel_)
        delete panel_.data();
    engine_ = engine;
}

void LumenfoldQuickLookController::preview(const QUrl& url)
{
    previewURL_ = url;
    // Numbers each request. If A starts as 1 and B as 2, A's result finds generation_ at 2 and is
    // dropped, even when it arrives after B's.
    const quint64 generation = ++generation_;
    // Starts from empty content so that the previous file's size or problem does not show under
    // the new name. All fields are set before the signals, since their handlers may read them.
    content_ = FilePreviewContent();
    content_.name = shownPathText(url.fileName());
    content_.fileExtension = filePathExtension(url.path());
    loading_ = true;
    Q_EMIT previewURLChanged();
    Q_EMIT contentChanged();

    // A URL that is not a local file gives an empty path. It still takes the background route, so
    // loading_ is cleared in the same place as for a real read.
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    runInBackground<FilePreviewContent>(
        this, WorkPriority::userInitiated,
        [reader = reader_, path, name = content_.name]() {
            if (path.isEmpty()) {
                FilePreviewContent content;
                content.name = name;
                content.problem = QStringLiteral("This file can't be read.");
                return content;
            }
            return reader(path);
        },
        [this, generation](FilePreviewContent content) {
            // A newer preview replaced this one while it was read.
            if (generation != generation_)
                return;
            content_ = std::move(content);
            loading_ = false;
            Q_EMIT contentChanged();
        });
    showPanel();
}

void LumenfoldQuickLookController::close()
{
    // The window is kept for the next preview, and a read still under way goes on to update the
    // content.
    if (panel_)
        panel_->hide();
}

// There is a single item, so the index is ignored.
QUrl LumenfoldQuickLookController::previewItem(int) const
{
    return previewURL_;
}

bool LumenfoldQuickLookController::isShown() const
{
    return panel_ && panel_->isVisible();
}

QString LumenfoldQuickLookController::kind() const
{
    // Until the read ends the kind is not known, so the neutral "file" is reported whatever
    // content_ holds.
    if (loading_)
        return QStringLiteral("file");
    switch (content_.kind) {
    case FilePreviewContent::Kind::picture:
        return QStringLiteral("picture");
    case FilePreviewContent::Kind::text:
        return QStringLiteral("text");
    case FilePreviewContent::Kind::file:
        break;
    }
    return QStringLiteral("file");
}

QString LumenfoldQuickLookController::sizeText() const
{
    // A size that is not known gives empty text, which differs from the text for a size of zero.
    return content_.size ? formatByteCount(*content_.size) : QString();
}

void LumenfoldQuickLookController::showPanel()
{
    if (!panel_ && engine_) {
        QQmlComponent component(engine_,
                                QUrl(QStringLiteral("qrc:/qt/qml/Corvane/UI/qml/LumenfoldQuickLookPanel.qml")));
        QObject* made = component.create();
        panel_ = qobject_cast<QQuickWindow*>(made);
        // Covers both a component that failed to load, where made is null and deleting it does
        // nothing, and a root object that is not a window, which must be deleted here.
        if (!panel_) {
            qCWarning(lcQuickLook) << "The preview window could not be made:" << component.errorString();
            delete made;
            return;
        }
        // It goes with its engine (QWindow's own setParent takes only windows).
        static_cast<QObject*>(panel_.data())->setParent(engine_);
        // Connected only when a window is made; doing it at each showing would repeat the signal
        // for each earlier one.
        connect(panel_, &QWindow::visibleChanged, this, &LumenfoldQuickLookController::isShownChanged);
    }
    if (!panel_)
        return;
    panel_->show();
    // show alone does not bring forward a window that is already open behind others.
    panel_->raise();
    panel_->requestActivate();
}

} // namespace corvane
