// SPDX-License-Identifier: LicenseRef-Proprietary
#pragma once

#include "CorvaneTessora/clocks/ClockRow.h"
#include "RenameEngine/CameraBodies.h"
#include "clock-sync/ClockProposalStore.h"
#include "clock-sync/ClockRecords.h"
#include "clock-sync/TaskCancellation.h"
#include "photo-info/PhotoDetails.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

namespace platform {
class Dispatcher;
class TaskPool;
}  // namespace platform

// The camera clocks of the one folder shown in the main window: its camera bodies, the clock
// proposals of the latest analysis, whether an analysis runs, and the bodies whose notice the user
// ignored in this folder. It turns the photos' details into shots, runs the estimate in the
// background, keeps the result per folder on disk and reuses it while the file list is unchanged.
// One instance for the run; main thread only, except the analyzer, which runs on the pool.
class ClockProposalModel final : public QObject {
    Q_OBJECT
public:
    // The estimate over the shots, the 35 mm focal lengths by shot id and the analysed files (shot
    // id = index); callable from any thread; asks the thread's cancellation token.
    using Analyzer = std::function<std::vector<ClockProposal>(const std::vector<ClockShot>& shots,
                                                              const std::map<int, double>& focal35,
                                                              const std::vector<std::string>& files)>;
    // A photo's details when they have been read; none otherwise.
    using Details = std::function<std::optional<PhotoDetails>(const std::string& path)>;

    // `pool` runs the analyses (the shared background pool when none is given).
    ClockProposalModel(std::optional<ClockProposalStore> store, Analyzer analyzer, platform::Dispatcher& main,
                       platform::TaskPool* pool = nullptr, QObject* parent = nullptr);
    ~ClockProposalModel() override;

    const std::vector<ClockProposal>& proposals() const { return proposals_; }
    const std::vector<ClockBody>& bodies() const { return bodies_; }
    bool analyzing() const { return analyzing_; }
    const std::set<std::string>& dismissed() const { return dismissed_; }
    const std::optional<std::string>& folder() const { return folder_; }
    const ClockProposalStore::Saved& saved() const { return saved_; }

    // Switches to a folder and its file list (nothing changes for the same folder and list).
    void load(const std::string& folder, const std::vector<std::string>& files);
    // Counts the bodies from the details read so far and starts an analysis when one is due.
    void refresh(const Details& details);
    // Stops a running analysis; what is known stays.
    void cancel();
    // "Ignore": hides this body's notice in this folder.
    void dismiss(const std::string& key);
    // The evidence photo pairs of the body's saved proposal, reference photo first.
    std::vector<std::pair<std::string, std::string>> evidence(const std::string& key) const;

    // The rows of the Camera Clocks table.
    static std::vector<ClockRow> rows(const std::vector<ClockBody>& bodies, const std::vector<ClockProposal>& proposals,
                                      const CameraBodies& table);
    // The row that deserves the sort menu's notice, none when no row does.
    static std::optional<ClockRow> openProposal(const std::vector<ClockRow>& rows, const std::set<std::string>& dismissed);
    // The proposal in a sentence, none for a row without proposal or known reference.
    static std::optional<QString> sentence(const ClockRow& row);
    // An offset told as time zone plus clock error.
    static QString describeOffset(double offset);

    // One shot per RAW+JPEG group: the group's RAW when it has one, else its first member.
    static std::vector<std::string> primaryFiles(const std::vector<std::string>& files);

signals:
    // Any of proposals, bodies, analyzing or dismissed changed.
    void changed();

private:
    void save(const std::string& folder);
    void setAnalyzing(bool analyzing);
    void finish(std::uint64_t task, const std::string& folder, const std::vector<std::string>& files,
                const std::string& fingerprint, const std::vector<std::string>& sorted,
                std::vector<ClockProposal> result);

    std::optional<ClockProposalStore> store_;
    Analyzer analyzer_;
    platform::Dispatcher& main_;
    platform::TaskPool* pool_;

    std::vector<ClockProposal> proposals_;
    std::vector<ClockBody> bodies_;
    bool analyzing_ = false;
    std::set<std::string> dismissed_;
    std::optional<std::string> folder_;
    std::vector<std::string> files_;
    ClockProposalStore::Saved saved_;
    std::uint64_t task_ = 0;  // 0: no analysis runs
    std::uint64_t nextTask_ = 1;
    std::optional<CancellationToken> token_;
    std::shared_ptr<ClockProposalModel*> self_;  // what background results hold; emptied when it goes
};

}  // namespace corvane
