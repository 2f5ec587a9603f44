/*
 * Drives a program's start: InitInstance sets the registry key, stops a single-instance program
 * whose lock is held elsewhere, and otherwise blocks in RunMainWindow.
 */
#include "app/app_base.h"

#include "app/about_dialog.h"

namespace {

constexpr char kRegistryKey[] = "Quintara";
constexpr char kInstanceLockPrefix[] = "Quintara : ";

CAppBase* current = nullptr;

}  // namespace

CAppBase::CAppBase() : previous_(current) {
    current = this;
}

CAppBase::~CAppBase() {
    if (current == this) {
        current = previous_;
    }
}

CAppBase* CAppBase::Current() {
    return current;
}

bool CAppBase::InitInstance() {
    SetRegistryKey(kRegistryKey);
    // The lock is tried first, so a program that allows several instances also takes it when it is
    // free.
    if (IsAnotherInstanceRunning() && IsSingleInstanceOnly()) {
        return false;
    }
    return RunMainWindow() != 0;
}

bool CAppBase::IsAnotherInstanceRunning() {
    // Once this object holds the lock, a repeated call answers false without trying again.
    if (instanceLock_.held()) {
        return false;
    }
    platform::InstanceLock lock;
    const platform::InstanceLockStatus status =
        lock.TryAcquire(kInstanceLockPrefix + GetShortCode());
    if (status == platform::InstanceLockStatus::kAcquired) {
        instanceLock_ = std::move(lock);
    }
    return status == platform::InstanceLockStatus::kHeldElsewhere;
}

void CAppBase::ShowAbout() {
    platform::Window* owner = mainWindow_ != nullptr ? mainWindow_->window() : nullptr;
    CAboutDialog about(*this, owner);
    about.DoModal();
}
