#pragma once
// The Word publisher tool window as the document window reaches it: the
// window lives with publishing, above the documents, so publishing installs
// how to make one at start-up. There is one shared tool window: loading it
// makes it, unloading it ends it.

#include <functional>
#include <memory>

class KalorvaneCC1;

namespace Word97Publisher {

class ToolWindow {
public:
    virtual ~ToolWindow() = default;
    // Binds the document window to the tool window; ok tells whether the
    // binding succeeded (a failure has told the user why).
    virtual void SetKVDoc(KalorvaneCC1* window, bool isAutomatic, bool& ok) = 0;
    // A new template, or an existing one, opened for laying out items; ok
    // tells whether one is open.
    virtual void CreateTemplate(KalorvaneCC1* window, bool& ok) = 0;
    virtual void OpenTemplate(KalorvaneCC1* window, bool& ok) = 0;
    virtual bool Visible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetFocus() = 0;
};

using Factory = std::function<std::unique_ptr<ToolWindow>()>;

// Installs the tool window's factory; an empty one takes it away.
void SetFactory(Factory factory);

// The loaded tool window; null while none is.
ToolWindow* Loaded();
// Loads the tool window from the installed factory and returns it; null
// when no factory is installed. The one already loaded is kept.
ToolWindow* Load();
// Ends the loaded tool window, if any.
void Unload();

}  // namespace Word97Publisher
