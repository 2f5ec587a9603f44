#pragma once

// A receiver fetches data from the instrument patch by patch: it walks a cursor over the
// instrument's patches, asks for each one in turn and handles the answers the device dispatches
// to it. In name mode it fills the device's bank names and saves each bank's cache file; in
// collect mode it gathers the messages of each patch and hands them to the device's sink.
//
// A concrete receiver answers six operations for its instrument (how to ask, which answers
// carry a name or end a patch, what a timeout does). The owner attaches the receiver to
// `device->receivers` and must detach it before destroying it; the device only borrows it. Its
// texts and progress go to a CReceiverProgress that it owns.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devdb/patch_cursor.h"
#include "device/midi_device_sink.h"
#include "platform/ui.h"
#include "receivers/receiver_progress.h"
#include "sysex/sysex_message_list.h"

class CMidiDevice;
class CPatchBankList;
class CSysExMessage;

class CMidiReceiver : public CMidiMessageListener {
  public:
    // What the receiver does with the answers.
    enum Mode : int32_t {
        kReceiveNames = 0,     // store the program names in the bank list
        kCollectMessages = 1,  // hand each patch's messages to the device's sink
    };

    // How long one request may wait for its answer.
    static constexpr uint32_t kAnswerTimeoutMs = 2200;
    // How long the closing texts stay before the progress window hides.
    static constexpr int32_t kDoneDelayMs = 500;
    static constexpr int32_t kErrorDelayMs = 1000;

    // `device` is borrowed and must outlive the receiver; `progress` (not none) starts hidden.
    // A cancel through the progress window ends the receiving.
    CMidiReceiver(CMidiDevice* device, std::unique_ptr<CReceiverProgress> progress);
    // Stops the answer timer and gives up the program-wide timer when this receiver holds it.
    // During a receiving it also hides the progress, which gives the owner window back, and
    // turns the device's dispatch on again.
    ~CMidiReceiver() override;
    CMidiReceiver(const CMidiReceiver&) = delete;
    CMidiReceiver& operator=(const CMidiReceiver&) = delete;

    // The answer timer ran out (it keeps running every kAnswerTimeoutMs until stopped).
    virtual void OnTimeout(platform::TimerId timerId) = 0;
    // Asks the instrument for the patch at the cursor.
    virtual void SendNextRequest() = 0;
    // Whether a message with this address completes the current patch.
    virtual bool IsLastMessage(int32_t address) = 0;
    // Whether a message with this address carries the program name.
    virtual bool IsNameMessage(int32_t address) = 0;
    // The program name a message carries; empty text when the answer is unusable.
    virtual std::string ExtractName(const CSysExMessage& message) = 0;
    // Keeps a message of the current patch in collect mode (a copy: the message is borrowed).
    virtual void Collect(const CSysExMessage& message) = 0;

    // Starts receiving: walks `cursors` item by item when given (a non-empty list), else every
    // program of `banks` from its first bank. Both are borrowed until the receiving ends; names
    // are stored into `banks` (may be none). Sets the progress bar to the number of items, shows
    // "Receiving..." with `caption` (kept when empty), turns the device's dispatch to panels off
    // until the end, starts the answer timer and sends the first request. False, and nothing
    // changes, when the receiver is already active, there is nothing to ask for or `cursors`
    // holds an invalid cursor.
    bool Start(Mode receiveMode, CPatchBankList* banks, const std::vector<CPatchCursor>* cursors,
               const std::string& caption);

    // Whether the receiver waits for answers: its progress is visible and its cursor valid.
    bool IsActive() const;

    // An answer the device dispatched.
    void OnMessage(const CSysExMessage& message) override;
    // After a finished item: the next request, or the end.
    void Continue();
    // Counts an item and moves the cursor to the next one; true when all items are done.
    bool Advance();
    // Puts a received name into the bank at the cursor; saves the bank's cache file after its
    // last program.
    void StoreName(const std::string& name);
    // Ends the receiving: the receiver becomes inactive, its lists none, the device's dispatch
    // on; in name mode the device's banks are rebuilt.
    void Finish();

    CMidiDevice* device;                                    // borrowed
    CPatchBankList* bankList = nullptr;                     // borrowed, may be none
    const std::vector<CPatchCursor>* cursorList = nullptr;  // borrowed, may be none
    CPatchCursor cursor;                                    // invalid while no item is pending
    CSysExMessageList messages;  // the current patch's messages, collect mode
    Mode mode = kReceiveNames;
    std::unique_ptr<CReceiverProgress> progress;  // never none
    platform::TimerId timer = 0;                  // 0 while no answer timer runs
    int32_t count = 0;                            // items finished since the start

  protected:
    // Starts the answer timer with this receiver as the program-wide owner.
    void StartTimer();
    // Kills the answer timer, when one runs.
    void StopTimer();

  private:
    // The user cancelled through the progress window: ends a receiving under way.
    void OnCancelled();
    void InvalidateCursor();
    int32_t TotalItems() const;
};
