#pragma once
// "RaverEved": a tool window that guides an interviewer through the passes
// of a multiple-pass dietary recall, one tab per pass, with the pass's
// guidance page below. Nothing in the program opens it yet.

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class QTabBar;
class Web;

class RaverEvedWizard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrames = 6;

    explicit RaverEvedWizard(QWidget* owner = nullptr);

    void DisableUI();

    QTabBar* Pass() const { return m_pass; }
    QWidget* PassFrame(int index) const { return m_passFrames.at(index); }
    QPushButton* Command5() const { return m_command5; }
    Web* WebPane() const { return m_web; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Pass_Click();

    QTabBar* m_pass;
    std::array<QWidget*, kFrames> m_passFrames{};
    QPushButton* m_command5;
    Web* m_web;
};
