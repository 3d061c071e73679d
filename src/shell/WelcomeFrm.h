#pragma once
// The splash window: the product's title and version over a status line that
// shows the status messages of the start-up open. While it is loaded it is
// the window that HideWelcome and ShowWelcome hide and show again around
// the open's questions.

#include <QWidget>

class QLabel;

class WelcomeFrm : public QWidget {
    Q_OBJECT
public:
    explicit WelcomeFrm(QWidget* parent = nullptr);
    ~WelcomeFrm() override;

    // The status line.
    QString Status() const;
    QLabel* StatusLabel() const { return m_status; }

private:
    void SetStatus(const QString& text);

    QLabel* m_status;
};
