#pragma once
// The tool window that publishes a document window's document with Word.
// Publishing with Word needs the running Word application, which this
// program has no way to reach: binding a document tells the user so and
// fails, and the window is never shown.

#include "documents/Word97Publisher.h"
#include "publishing/Word97PublisherModel.h"

#include <QList>
#include <QWidget>

class QMenu;
class QPushButton;

class Word97PublisherToolWindow : public QWidget, public Word97Publisher::ToolWindow
{
    Q_OBJECT
public:
    static const QString kNotAvailable;

    explicit Word97PublisherToolWindow(QWidget* parent = nullptr);

    // Installs the window as the document window's Word publisher.
    static void Register();

    void SetKVDoc(KalorvaneCC1* window, bool isAutomatic, bool& ok) override;
    bool Visible() const override { return isVisible(); }
    void SetVisible(bool visible) override { setVisible(visible); }
    void SetFocus() override;

    // The window's state and the routines that need no window.
    Word97PublisherModel& Model() { return m_model; }

    // The item buttons, in order.
    QList<QPushButton*> C;
    // Opens the menu at the right edge of item button index, level with its top.
    void PopupMenuBesideItem(QMenu* menu, int index);
    // The window and each of its controls disabled, each control's own
    // DisableUI called first where it has one.
    void DisableUI();

private:
    Word97PublisherModel m_model;
};
