// SPDX-License-Identifier: LicenseRef-Proprietary
// The rejects model's reports: what a move, an undo, a redo or a restore could not do, in the user's
// language, and a journal that could not record the moves.
#include "CorvaneTessora/cull/DiscardModel.h"

#include "diagnostics/EventLog.h"
#include "platform/Paths.h"

#include <QStringList>

namespace corvane {

namespace {
QString lastComponent(const std::string& path) { return QString::fromStdString(platform::Paths::fileName(path)); }
}  // namespace

void DiscardModel::reportFailures(const std::vector<DiscardMover::Failure>& failures, std::size_t stranded) {
    if (failures.empty() || !report) return;
    const DiscardMover::Failure& first = failures.front();
    if (stranded == 0) {
        report(tr("Some photos could not be moved"),
               tr("%Ln photos stay where they are, nothing was lost. %1: %2", nullptr, int(failures.size()))
                   .arg(lastComponent(first.file), failureText(first)));
        return;
    }
    // Files of a group that could not be put back stay set aside: saying "they stay where they
    // are" would send the user looking in the wrong place. Two counts, two sentences, each in the
    // number of its own count.
    report(tr("Some photos could not be moved"),
           tr("%Ln photos could not be moved.", nullptr, int(failures.size())) + QLatin1Char(' ') +
               tr("%Ln files stay set aside and come back with Photo › Restore Moved Rejects; nothing was lost.",
                  nullptr, int(stranded)) +
               QStringLiteral(" %1: %2").arg(lastComponent(first.file), failureText(first)));
}

void DiscardModel::reportRestore(const DiscardMover::Restored& restored) {
    // What did not come back is said by what became of it. Gone (deleted there, the Trash emptied):
    // nothing can bring it back. Changed there by another program: it stays, and trying again
    // cannot help, as its group is home and in its way; the user may move it back by hand. Anything
    // else stays where it was set aside, and Restore Moved Rejects tries it again.
    using Reason = DiscardMover::Failure::Reason;
    std::vector<DiscardMover::Failure> staying;
    std::vector<DiscardMover::Failure> changed;
    std::vector<DiscardMover::Failure> gone;
    for (const DiscardMover::Failure& failure : restored.failures)
        (failure.reason == Reason::gone ? gone : failure.reason == Reason::changed ? changed : staying).push_back(failure);
    QStringList said;
    if (!staying.empty())
        said << tr("%Ln files stay where they were set aside, in _Scartate or in the Trash; Photo › Restore Moved "
                   "Rejects tries them again. %1: %2",
                   nullptr, static_cast<int>(staying.size()))
                    .arg(lastComponent(staying.front().file), failureText(staying.front()));
    if (!changed.empty())
        said << tr("%Ln files were changed since they were set aside and stay there, in _Scartate or in the Trash; "
                   "move them back by hand if you want them. %1: %2",
                   nullptr, static_cast<int>(changed.size()))
                    .arg(lastComponent(changed.front().file), failureText(changed.front()));
    if (!gone.empty())
        said << tr("%Ln files are no longer where they were set aside, in _Scartate or in the Trash, and cannot be "
                   "brought back. %1: %2",
                   nullptr, static_cast<int>(gone.size()))
                    .arg(lastComponent(gone.front().file), failureText(gone.front()));
    // Each sentence ends with a file's own message, which has no full stop: a paragraph each.
    if (!said.isEmpty() && report) report(tr("Some photos could not be brought back"), said.join(QStringLiteral("\n\n")));
    if (!restored.setAside.empty() && report)
        report(tr("An XMP file was in the way"),
               tr("%Ln XMP files that appeared in the meantime were kept with a new name, next to the ones that came "
                  "back. %1: nothing was overwritten.",
                  nullptr, int(restored.setAside.size()))
                   .arg(lastComponent(restored.setAside.front())));
}

QString DiscardModel::failureText(const DiscardMover::Failure& failure) {
    const QString place = QString::fromStdString(failure.place);
    switch (failure.reason) {
    case DiscardMover::Failure::Reason::gone: return tr("“%1”: no longer where it was set aside").arg(place);
    case DiscardMover::Failure::Reason::changed: return tr("“%1”: changed since it was set aside").arg(place);
    case DiscardMover::Failure::Reason::unreachable:
        return tr("“%1”: cannot be reached; its disk may not be connected").arg(place);
    case DiscardMover::Failure::Reason::error: break;
    }
    return QString::fromStdString(failure.message);
}

void DiscardModel::reportJournalProblem(const std::optional<std::string>& problem) {
    if (!problem) return;
    if (events_) events_->log(EventLog::Kind::error, "spostamenti non registrati", {{"errore", *problem}});
    if (report)
        report(tr("The moves could not be recorded"),
               tr("The photos were moved, but the record that brings them back after a restart could not be written "
                  "(%1). Undo still brings them back now; after a restart, Restore Moved Rejects will not find them.")
                   .arg(QString::fromStdString(*problem)));
}

}  // namespace corvane
