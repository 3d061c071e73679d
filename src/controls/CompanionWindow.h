#pragma once
// A window that shows the main window's document beside it (the graphs,
// the label, the dynamic help): a modeless tool window owned by the main
// window, made on first use and gone once closed. However it closes (its
// own close box, or its owner switching it off), it tells its owner once,
// so that the owner drops its reference and unchecks the command that
// opened it; a reference kept past that would point at nothing.

#include <QWidget>

class QLabel;

class CompanionWindow : public QWidget
{
    Q_OBJECT
public:
    // name is the window's object name (its module in error reports).
    CompanionWindow(const QString& name, const QString& caption, QWidget* owner);

    // The line the window shows while it has nothing else to show: what
    // the user will find here once it can be shown. An empty notice is
    // hidden.
    QString Notice() const;
    void SetNotice(const QString& text);

Q_SIGNALS:
    // The window is closing; raised once.
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* mNotice;
    bool mUnloaded = false;
};
