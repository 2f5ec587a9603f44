#pragma once

// The reusable application object: the start-up sequence with its single-instance rule, and
// the identity that the About box shows. A program derives from it and supplies its identity
// and its main window.

#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "platform/instance_lock.h"

class CAppBase {
  public:
    virtual ~CAppBase();
    CAppBase(const CAppBase&) = delete;
    CAppBase& operator=(const CAppBase&) = delete;

    // The program's start. Answers whether an event loop should follow; this program always
    // ends here, after its main window closes, or at once when another instance runs.
    virtual bool InitInstance();

    virtual std::string GetDisplayName() const = 0;
    virtual std::string GetShortCode() const = 0;
    virtual std::string GetVersionText() const = 0;
    virtual bool IsSingleInstanceOnly() const { return true; }
    // Shows the main window until it closes; answers 0.
    virtual int32_t RunMainWindow() = 0;

    // True when another instance holds the lock "Quintara : <short code>". Otherwise this object
    // takes the lock and holds it for its whole life. A lock that cannot be made at all counts
    // as no other instance.
    bool IsAnotherInstanceRunning();
    // Shows the About box modally over the main window.
    void ShowAbout();

    // The main dialog while it runs, else none. Borrowed.
    platform::Dialog* GetMainWnd() const { return mainWindow_; }
    void SetMainWnd(platform::Dialog* dialog) { mainWindow_ = dialog; }
    const std::string& registryKey() const { return registryKey_; }

    // The application object constructed last and still alive, or none.
    static CAppBase* Current();

  protected:
    CAppBase();
    void SetRegistryKey(const std::string& key) { registryKey_ = key; }

  private:
    platform::InstanceLock instanceLock_;
    std::string registryKey_;
    platform::Dialog* mainWindow_ = nullptr;
    CAppBase* previous_;
};
