/*
 * Runs the request and answer cycle over a list of cursors or a whole set of banks. Start sets up
 * the state and sends the first request; OnMessage handles each answer and, once a patch is
 * complete, lets Continue either send the next request or end the run. An item is pending while
 * the cursor is valid, and the progress window must also be visible for answers to count. Finish
 * restores the device and drops the borrowed lists.
 */
#include "receivers/midi_receiver.h"

#include <algorithm>
#include <utility>

#include "devdb/patch_bank_list.h"
#include "device/midi_device.h"
#include "sysex/sysex_message.h"

namespace {

// The one receiver whose answer timer runs; only one receiver can wait for an answer at a time.
CMidiReceiver* timerOwner = nullptr;

// The timer takes a plain function, so the tick reaches its receiver through timerOwner, which is
// null once that receiver is destroyed.
void OnAnswerTimer(platform::TimerId id) {
    if (timerOwner != nullptr) {
        timerOwner->OnTimeout(id);
    }
}

constexpr const char* kReceivingText = "Receiving...";
constexpr const char* kDoneText = "Done!";
constexpr const char* kErrorText = "Receive error";

}  // namespace

CMidiReceiver::CMidiReceiver(CMidiDevice* receiverDevice,
                             std::unique_ptr<CReceiverProgress> receiverProgress)
    : device(receiverDevice), progress(std::move(receiverProgress)) {
    progress->SetCancelHandler([this] { OnCancelled(); });
}

CMidiReceiver::~CMidiReceiver() {
    // The handler captures this, so it is removed before the members go away.
    progress->SetCancelHandler({});
    if (cursor.IsValid()) {
        // Undoes what Start did; the banks keep the names received so far.
        progress->Hide();
        device->dispatchEnabled = true;
    }
    StopTimer();
    // Another receiver may have taken the timer over since; its claim must stay.
    if (timerOwner == this) {
        timerOwner = nullptr;
    }
}

// Overwrites the stored id, so callers run StopTimer first; otherwise the earlier timer could no
// longer be killed.
void CMidiReceiver::StartTimer() {
    timerOwner = this;
    timer = platform::Ui().SetTimer(kAnswerTimeoutMs, OnAnswerTimer);
}

void CMidiReceiver::StopTimer() {
    if (timer != 0) {
        platform::Ui().KillTimer(timer);
        timer = 0;
    }
}

void CMidiReceiver::OnCancelled() {
    // Tests the cursor and not IsActive, because the window has already hidden when the cancel
    // handler runs.
    if (cursor.IsValid()) {
        Finish();
    }
}

void CMidiReceiver::InvalidateCursor() {
    cursor.program = -1;
    cursor.bank.msb = -1;
    cursor.bank.lsb = -1;
}

bool CMidiReceiver::IsActive() const {
    return progress->IsVisible() && cursor.IsValid();
}

int32_t CMidiReceiver::TotalItems() const {
    if (cursorList != nullptr) {
        return static_cast<int32_t>(cursorList->size());
    }
    if (bankList != nullptr) {
        return bankList->TotalNames();
    }
    return 0;
}

bool CMidiReceiver::Start(Mode receiveMode, CPatchBankList* banks,
                          const std::vector<CPatchCursor>* cursors, const std::string& caption) {
    if (IsActive()) {
        return false;
    }
    CPatchCursor first;
    if (cursors != nullptr && !cursors->empty()) {
        // An invalid cursor later in the list would leave the receiver waiting for good.
        if (!std::all_of(cursors->begin(), cursors->end(),
                         [](const CPatchCursor& item) { return item.IsValid(); })) {
            return false;
        }
        first = cursors->front();
    } else if (banks != nullptr) {
        // An empty list may have been passed; dropping it makes TotalItems and Advance follow the
        // banks.
        cursors = nullptr;
        first.list = banks;
        first.Reset();
    }
    if (!first.IsValid()) {
        return false;
    }

    mode = receiveMode;
    bankList = banks;
    cursorList = cursors;
    cursor = first;
    count = 0;
    messages.Clear();
    device->dispatchEnabled = false;
    progress->SetRange(TotalItems());
    progress->Show(caption, kReceivingText, 0);
    StopTimer();
    StartTimer();
    // Sent last, since OnMessage drops answers unless the window is visible and the cursor valid.
    SendNextRequest();
    return true;
}

void CMidiReceiver::OnMessage(const CSysExMessage& message) {
    if (!IsActive()) {
        device->dispatchEnabled = true;
        return;
    }
    StopTimer();
    const int32_t address = message.address();
    if (mode == kCollectMessages) {
        Collect(message);
    }
    // One message can both carry the name and end the patch, so the name is handled first, while
    // the cursor still points at its patch.
    if (IsNameMessage(address)) {
        const std::string name = ExtractName(message);
        // An unusable name ends the whole run, not just this item, after the error text has been
        // shown.
        if (name.empty()) {
            progress->Show("", kErrorText, kErrorDelayMs);
            Finish();
            return;
        }
        progress->Show("", cursor.Label(true, false, kProgramFullText) + " = " + name, 0);
        if (mode == kReceiveNames) {
            StoreName(name);
        }
    }
    if (IsLastMessage(address)) {
        if (mode == kCollectMessages) {
            // A collecting receiver runs with a sink; without one the patch is dropped.
            if (device->sink != nullptr) {
                device->sink->OnMessagesReceived(cursor, messages);
            }
            messages.Clear();
        }
        Continue();
    }
}

void CMidiReceiver::Continue() {
    if (!IsActive()) {
        Finish();
        return;
    }
    if (!Advance()) {
        StopTimer();
        StartTimer();
        SendNextRequest();
        return;
    }
    // Done before the closing text, so the receiver is already inactive while that text waits out
    // its delay.
    InvalidateCursor();
    progress->Show("", kDoneText, kDoneDelayMs);
    Finish();
}

// With 3 items, the first two calls move the cursor and return false; the third brings count to 3
// and returns true with the cursor unmoved.
bool CMidiReceiver::Advance() {
    ++count;
    if (progress->IsRunning()) {
        progress->StepIt();
    }
    if (count >= TotalItems()) {
        return true;
    }
    if (cursorList != nullptr) {
        cursor = (*cursorList)[static_cast<std::size_t>(count)];
    } else {
        cursor.Step();
    }
    return false;
}

void CMidiReceiver::StoreName(const std::string& name) {
    if (bankList == nullptr) {
        return;
    }
    const int32_t position = bankList->FindByNumber(cursor.bank.BankNumber());
    CPatchBank* bank = bankList->At(position);
    if (bank == nullptr) {
        return;
    }
    bank->SetName(cursor.program, name);
    // Programs count from 0: in a bank of 128 the cache is written after program 127. A cursor
    // list without that program leaves the bank's cache unsaved.
    if (cursor.CurrentCount() - 1 == cursor.program) {
        bank->SaveCache(device->GetDataFolder());
    }
}

void CMidiReceiver::Finish() {
    StopTimer();
    InvalidateCursor();
    progress->Hide();
    device->dispatchEnabled = true;
    if (mode == kReceiveNames) {
        device->ReloadBanks();
    }
    // The lists are borrowed only for the run, so no pointer to them is kept past it.
    bankList = nullptr;
    cursorList = nullptr;
}
