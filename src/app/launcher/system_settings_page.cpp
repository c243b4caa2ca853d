/*
 * Reports the usage event before asking the platform for the settings page.
 */
#include "app/launcher/system_settings_page.h"

#include "app/launcher/usage.h"

namespace app {

void SystemSettingsPage::OpenAppSettings() {
    ReportUsage("open_app_settings");
    runtime_.services().open_app_settings();
}

}  // namespace app
