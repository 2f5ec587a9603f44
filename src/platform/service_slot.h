#pragma once

// The one place a service's backend is installed: a program installs its real or null backends
// once, at the top of main (tests install scripted ones), and every accessor answers the
// installed backend or, with none installed, the service's null backend, which does nothing and
// reports failure or nothing found. No accessor ever falls back to a real or a scripted backend.

namespace platform {

template <typename Service, typename NullBackend>
class ServiceSlot {
  public:
    // The installed backend (borrowed), or the null one.
    Service& Get() {
        if (installed_ != nullptr) {
            return *installed_;
        }
        static NullBackend null;
        return null;
    }
    // `backend` is borrowed and must outlive its use; none restores the null backend.
    void Install(Service* backend) { installed_ = backend; }

  private:
    Service* installed_ = nullptr;
};

}  // namespace platform
