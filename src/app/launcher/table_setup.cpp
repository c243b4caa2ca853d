/*
 * Starts table preparations as routines and logs how they end. Both 4x4x4 entry points send their
 * request to the same tables_ object, so the second joins a run in progress or finishes at once
 * after a success. The 3x3x3 tables have a separate preparation. The callbacks capture this, so
 * the object must stay in place while its routines run.
 */
#include "app/launcher/table_setup.h"

#include "app/launcher/four_tables_hook.h"
#include "base/log.h"
#include "base/paths.h"

namespace app {

TableSetup::TableSetup(platform::SettingsStore& settings, RoutineStarter start,
                       std::function<void(const std::string&)> debugLog)
    : settings_(settings),
      start_(std::move(start)),
      log_(std::move(debugLog)),
      tables_(std::make_unique<TablePreparation>(
          [] { PrepareFourByFourTables(base::data_dir() / "data"); })) {}

void TableSetup::SetWork(TablePreparation::Work work) {
    // Assigning destroys the old preparation, whose destructor waits for its worker; no started
    // routine may still be using it.
    tables_ = std::make_unique<TablePreparation>(std::move(work));
}

void TableSetup::StartClassicPreparation(TablePreparation::Work work) {
    // An existing preparation blocks a second start even if its run failed.
    if (classic_) return;
    classic_ = std::make_unique<TablePreparation>(std::move(work));
    log_("3x3x3 table preparation start ...");
    classicRoutine_ = start_(classic_->Request([this](bool ok, const std::string& error) {
        if (ok)
            log_("3x3x3 table preparation successful.");
        else
            base::log(base::LogLevel::Error, "Core", "3x3x3 table preparation failed: " + error);
    }));
}

void TableSetup::InitTableDataOnce() {
    // The marker only says that a run got this far; the files themselves are read and checked
    // (a damaged one is rebuilt), never deleted, so that a short run or a solve beside this one
    // keeps them.
    if (!settings_.get_string("InitTableData").empty()) return;
    log_("InitTableDataOnce start ...");
    onceRoutine_ = start_(tables_->Request([this](bool ok, const std::string& error) {
        if (!ok) {
            base::log(base::LogLevel::Error, "Core", "4x4x4 table preparation failed: " + error);
            return;
        }
        log_("InitTableDataOnce successful.");
        // The marker is stored on success alone, so after a failure the next start asks again.
        settings_.set_string("InitTableData", kInitTableMarker);
    }));
}

void TableSetup::InitTableData() {
    if (initTable_) return;
    // Set before the request and left set on failure, so this method makes one request per object.
    initTable_ = true;
    log_("InitTableData start ...");
    runRoutine_ = start_(tables_->Request([this](bool ok, const std::string& error) {
        if (!ok) {
            base::log(base::LogLevel::Error, "Core", "4x4x4 table preparation failed: " + error);
            return;
        }
        log_("InitTableData successful.");
    }));
}

}  // namespace app
