#pragma once
// "Help": a tool window that shows the shipped guidance pages and follows
// their "kv://goto/<page>" links between them. It opens in the lower right
// corner of the screen unless the section "Guidance" holds a placement.
// Nothing in the program opens it yet.

#include <QWidget>

class Web;

class RaverEvedWizard2 : public QWidget {
    Q_OBJECT
public:
    static const QString kPlacementSection;  // "Guidance"

    explicit RaverEvedWizard2(QWidget* owner = nullptr);

    void DisableUI();
    Web* WebPane() const { return m_web; }

    // A command link of a page: "goto" (exactly so) shows the page named by
    // the parameters; any other command is ignored.
    void Web_WebCommand(const QString& command, const QString& parameters);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Web* m_web;
};
