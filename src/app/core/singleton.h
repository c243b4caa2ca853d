#pragma once
// One-instance accessors. Singleton<T> makes its instance on first use. MonoSingleton<T> is for
// scene components: Instance() finds a live T that was placed in the scene (every T registers
// itself while it exists) and only creates one when there is none: through
// T::CreateForSingleton() when T has it (placing it in a scene), else as a static object.
#include <algorithm>
#include <memory>
#include <vector>

namespace app {

template <class T>
class Singleton {
  public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};

template <class T>
class MonoSingleton {
  public:
    static T& Instance() {
        if (!cached_) {
            if (!live_.empty()) {
                cached_ = live_.front();
            } else if constexpr (requires { T::CreateForSingleton(); }) {
                cached_ = T::CreateForSingleton();  // owned by whatever T places it in
            } else {
                created_ = std::make_unique<T>();
                cached_ = created_.get();
            }
        }
        return static_cast<T&>(*cached_);
    }

    // The cached instance without creating one (null when none has been found yet).
    static T* Peek() { return cached_ ? static_cast<T*>(cached_) : nullptr; }

  protected:
    // Registered as a base pointer: T is not yet (or no longer) complete here.
    MonoSingleton() { live_.push_back(this); }
    ~MonoSingleton() {
        live_.erase(std::remove(live_.begin(), live_.end(), this), live_.end());
        if (cached_ == this) cached_ = nullptr;
    }
    MonoSingleton(const MonoSingleton&) = delete;
    MonoSingleton& operator=(const MonoSingleton&) = delete;

  private:
    static inline MonoSingleton* cached_ = nullptr;
    static inline std::vector<MonoSingleton*> live_;
    static inline std::unique_ptr<T> created_;
};

}  // namespace app
