#pragma once
// The diet-history interview as the document window sees it: a pane the
// window shows as "Diet History" over its food items, for a document that
// shows the interview, while the program runs in the interview mode
// ("-pomra"). The interview folder registers the real pane at start-up and
// tests register their own; without a registration the window has no such
// pane.
//
// The window starts the pane with its document host when the pane first
// shows, loads it after every load of the document and has it write its
// answers inside the document's save transaction.

#include "platform/UserControl.h"

#include <memory>

class DocumentClass;
class DocumentControl;

class DietHistoryPane : public UserControl
{
    Q_OBJECT
public:
    // The pane's caption on the window.
    static const QString kCaption;

    // Installs how start-up makes the pane; an empty factory takes it away.
    static void SetFactory(std::function<std::unique_ptr<DietHistoryPane>()> factory);
    // A new pane; null when no factory is installed.
    static std::unique_ptr<DietHistoryPane> Create();

    using UserControl::UserControl;

    // Starts the pane for the window's document host.
    virtual void Init(DocumentControl* host) = 0;
    // Loads the pane from the document (toDocument False).
    virtual void Update(DocumentClass* document, bool toDocument, bool force) = 0;
    // Writes the answers; errors go to the caller, whose save then fails.
    virtual void Save() = 0;
};
