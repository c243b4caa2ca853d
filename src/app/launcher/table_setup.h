#pragma once
// The launcher's 4x4x4 table set-up: the first-start preparation (stored marker)
// and the preparation when a 4x4x4 cube view is first built in a run. A build that ships
// without the 3x3x3 tables also prepares those here, in the background.
#include <functional>
#include <memory>
#include <string>

#include "app/launcher/routine_starter.h"
#include "app/launcher/table_preparation.h"
#include "platform/settings_store.h"

namespace app {

class TableSetup {
  public:
    // Marker stored under "InitTableData" once the 4x4x4 tables are prepared.
    static constexpr const char* kInitTableMarker = "prepared";

    // `debugLog` writes the launcher's "Core" debug lines.
    TableSetup(platform::SettingsStore& settings, RoutineStarter start,
               std::function<void(const std::string&)> debugLog);

    void InitTableDataOnce();
    void InitTableData();
    bool initTable() const { return initTable_; }

    TablePreparation& preparation() { return *tables_; }
    // Replaces the preparation work (before the first request).
    void SetWork(TablePreparation::Work work);

    // Starts preparing the 3x3x3 tables with `work` on a worker thread (once; later calls do
    // nothing). A solve that needs them waits for classicPreparation() while it runs.
    void StartClassicPreparation(TablePreparation::Work work);
    TablePreparation* classicPreparation() { return classic_.get(); }

  private:
    platform::SettingsStore& settings_;
    RoutineStarter start_;
    std::function<void(const std::string&)> log_;
    std::unique_ptr<TablePreparation> tables_;
    std::unique_ptr<TablePreparation> classic_;
    platform::RoutineHandle onceRoutine_, runRoutine_, classicRoutine_;
    bool initTable_ = false;
};

}  // namespace app
