/*
 * Reports the usage event, then asks the platform for the settings page.
 */
#include "app/launcher/system_services.h"

#include "app/launcher/usage.h"

namespace app {

void SystemServices::OpenAppSettings() {
    ReportUsage("open_app_settings");
    runtime_.services().open_app_settings();
}

}  // namespace app
