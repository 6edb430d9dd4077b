#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace corvane {

// "2 items couldn’t be removed" ("2 couldn’t be removed" without a noun), followed by ": " and
// each distinct reason once, in the order first given, when any reason is known: the why of a
// refusal shared by every item reads once.
QString notRemovedPhrase(qint64 count, const QStringList& reasons, const QString& noun = QStringLiteral("item"));
// Each distinct reason once, in the order first given, one after another; empty without any.
QString distinctReasons(const QStringList& reasons);

} // namespace corvane
