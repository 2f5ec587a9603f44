#pragma once

// The listeners of a device: its host window, panels of parameter controls, and message
// listeners such as the patch receivers. The device borrows every one of them.

#include <memory>
#include <string>
#include <vector>

class CSysExMessage;
class CSysExMessageList;
class CPatchCursor;

// The device's host window.
class CMidiDeviceSink {
  public:
    // What a status text is about.
    enum StatusKind { kConnectionStatus = 0, kSentMessage = 1 };

    virtual ~CMidiDeviceSink() = default;
    // Every message the device dispatches, after its panels and receivers.
    virtual void OnMessage(const CSysExMessage& message) = 0;
    // The device reached the state "connected".
    virtual void OnConnected() = 0;
    virtual void ShowStatus(const std::string& text, int kind) = 0;
    // A receiver in collect mode hands over the messages of one patch.
    virtual void OnMessagesReceived(const CPatchCursor& cursor, CSysExMessageList& messages) = 0;
};

// One control of a panel; it shows what a message says about its parameter.
class CMidiControl {
  public:
    virtual ~CMidiControl() = default;
    virtual void Refresh(const CSysExMessage& message) = 0;
};

// A window that shows a group of parameter controls; it listens to records while it is enabled
// and its window exists.
class CMidiPanel {
  public:
    virtual ~CMidiPanel() = default;

    // Hands the message to each control in order, when enabled and the window still exists.
    void Refresh(const CSysExMessage& message);

    // The panel's window; expired once the window is gone. Empty when the panel has none.
    std::weak_ptr<const void> window;
    bool enabled = false;
    std::vector<CMidiControl*> controls;  // borrowed
};

// Anything that listens to every dispatched message, whatever the device's dispatch flag says.
class CMidiMessageListener {
  public:
    virtual ~CMidiMessageListener() = default;
    virtual void OnMessage(const CSysExMessage& message) = 0;
};
