#pragma once
// A read-only text area that shows HTML: what is written to it becomes the
// body of a blank local page on the web pane (which runs no scripts and
// shows nothing from outside). The pane's two-pixel border lies outside
// the control, so only the page shows.

#include "platform/UserControl.h"

class Web;

class HTMLTextBox : public UserControl {
    Q_OBJECT
public:
    explicit HTMLTextBox(QWidget* parent = nullptr);

    // The HTML of the page's body.
    void SetInnerHTML(const QString& html);
    // Writing is the same as SetInnerHTML; reading always gives "".
    QString Text() const { return QString(); }
    void SetText(const QString& text) { SetInnerHTML(text); }

    // Loading from the host starts from a blank page.
    void ReadProperties();

    Web* WebBrowser() const { return m_web; }

protected:
    void UserControl_Resize() override;

private:
    Web* m_web;
};
