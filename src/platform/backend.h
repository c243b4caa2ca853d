#pragma once
// What a backend adds to the frame loop: it feeds input and draws. The null backend does
// neither, so the whole app runs headless.
namespace platform {

class Input;
class Runtime;

class Backend {
  public:
    virtual ~Backend() = default;
    // Moves pending window events into `input`; false once the user asked to quit.
    virtual bool pump(Input& input) = 0;
    // Draws the frame that has just run.
    virtual void render(Runtime& runtime) = 0;
    // True once the backend is done (the window closed, a screenshot taken): the frame loop
    // stops after the current frame.
    virtual bool wants_quit() const { return false; }
};

class NullBackend final : public Backend {
  public:
    bool pump(Input&) override { return true; }
    void render(Runtime&) override {}
};

}  // namespace platform
