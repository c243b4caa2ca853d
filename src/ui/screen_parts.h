#pragma once
// The app's parts a screen may use beyond its texts and runtime, one base class each. A
// screen derives from the parts it uses and takes them in its constructor, so a screen that
// reaches for a part it was not built with does not compile.
#include "app/launcher/camera_choice.h"
#include "app/launcher/preferences.h"
#include "app/launcher/screen_host.h"
#include "app/launcher/solve_session.h"
#include "app/launcher/system_settings_page.h"

namespace ui {

class UsesScreens {
  protected:
    explicit UsesScreens(app::ScreenSwitch& screens) : screens_(screens) {}
    app::ScreenSwitch& screens() const { return screens_; }
    // The screen component on that screen, or null.
    template <class T>
    T* FindScreen(app::ScreenId id) const {
        return screens_.FindScreen<T>(id);
    }

  private:
    app::ScreenSwitch& screens_;
};

class UsesFaces {
  protected:
    explicit UsesFaces(app::FaceEntry& faces) : faces_(faces) {}
    app::FaceEntry& faces() const { return faces_; }

  private:
    app::FaceEntry& faces_;
};

class UsesScan {
  protected:
    explicit UsesScan(app::ScanFlow& scan) : scan_(scan) {}
    app::ScanFlow& scan() const { return scan_; }

  private:
    app::ScanFlow& scan_;
};

class UsesManual {
  protected:
    explicit UsesManual(app::ManualEntry& manual) : manual_(manual) {}
    app::ManualEntry& manual() const { return manual_; }

  private:
    app::ManualEntry& manual_;
};

// The solve as played back; read-only.
class UsesSession {
  protected:
    explicit UsesSession(app::SolveSession& session) : session_(session) {}
    app::SolveSession& session() const { return session_; }

  private:
    app::SolveSession& session_;
};

// The stored choices; screens that only draw by them take them const.
class UsesPreferences {
  protected:
    explicit UsesPreferences(const app::Preferences& preferences) : preferences_(preferences) {}
    const app::Preferences& preferences() const { return preferences_; }

  private:
    const app::Preferences& preferences_;
};

class UsesSettingsPage {
  protected:
    explicit UsesSettingsPage(app::SystemSettingsPage& services) : settingsPage_(services) {}
    app::SystemSettingsPage& settingsPage() const { return settingsPage_; }

  private:
    app::SystemSettingsPage& settingsPage_;
};

// The camera choice is optional: null where the camera cannot be changed.
class UsesCameras {
  protected:
    explicit UsesCameras(app::CameraChoice* cameras) : cameras_(cameras) {}
    app::CameraChoice* cameras() const { return cameras_; }

  private:
    app::CameraChoice* cameras_;
};

// The stored choices, to change them (the settings screen).
class EditsPreferences {
  protected:
    explicit EditsPreferences(app::Preferences& preferences) : preferences_(preferences) {}
    app::Preferences& preferences() const { return preferences_; }

  private:
    app::Preferences& preferences_;
};

}  // namespace ui
