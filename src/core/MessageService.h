#pragma once
// The one place messages reach the screen. GlobalX composes every message;
// this service only shows it and returns the button pressed. Tests put a
// scripted responder in its place.

#include <QString>

// A message ready to show: both paragraphs already flattened and wrapped.
struct MessageRequest {
    QString mainInstruction;
    QString explanation;
    QString text;   // what the box shows: main instruction, blank line, explanation
    int style = 0;  // button set + icon (GlobalX::MsgStyle)
    QString title;  // the caption; for the box the application title stands in for an empty one
};

class MessageService {
public:
    virtual ~MessageService() = default;

    // Shows a modal box and returns the button result (GlobalX::MsgResult).
    virtual int Show(const MessageRequest& request) = 0;
    // Shows the message in a window that closes itself after the timeout:
    // used for OK-only messages while the stress test runs, so nothing blocks.
    virtual void ShowSelfClosing(const MessageRequest& request, int timeoutMs) = 0;
    // Whether nobody is there to answer (a batch run): a question that
    // would be asked again until someone changes something must not be.
    virtual bool Unattended() const { return false; }
    // Whether the service itself keeps the messages shown inside a
    // transaction until it has ended (a post-processing step's), so that
    // they are not held a second time on the way to it.
    virtual bool HoldsMessagesOfTransactions() const { return false; }

    static MessageService& Instance();
    // Replaces the service; nullptr restores the message box one.
    static void SetInstance(MessageService* service);

    // Whether a transaction of the program's is open now: while one is, no
    // message is to be shown, since every other user of the file waits
    // while this one reads it. The database layer installs the probe; false
    // without one.
    static bool InsideTransaction();
    static void SetTransactionProbe(bool (*probe)());
    // Called when the message box is about to show a message while a
    // transaction is open (a question, which cannot wait for the end): the
    // test programs install one that fails the test. None by default; gives
    // the one it replaces.
    using InsideTransactionWatch = void (*)(const MessageRequest& request);
    static InsideTransactionWatch SetInsideTransactionWatch(InsideTransactionWatch watch);
};
