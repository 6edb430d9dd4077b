#include "support/ItemModelCheck.h"

#include <QAbstractItemModelTester>

namespace corvane::test {

namespace {

// A message handler is a plain function, so the one check at a time keeps its state here.
QStringList found;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The tester reports through its own category; everything else goes on as before.
    if (type != QtDebugMsg && context.category && qstrcmp(context.category, "qt.modeltest") == 0) {
        found << message;
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

ItemModelCheck::ItemModelCheck(QAbstractItemModel* model)
{
    found.clear();
    previousHandler = qInstallMessageHandler(collect);
    tester_ =
        std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning);
}

ItemModelCheck::~ItemModelCheck()
{
    tester_.reset();
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

const QStringList& ItemModelCheck::failures() const
{
    return found;
}

} // namespace corvane::test
