#pragma once
// The tool window that publishes a document window's document with Word.
// Publishing with Word needs the running Word application, which this
// program has no way to reach: binding a document tells the user so and
// fails, and the window is never shown.

#include "documents/Word97Publisher.h"

#include <QWidget>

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
};
