#pragma once
// "Log": a modal window that shows a text with a "Close" button. Nothing in
// the program opens it yet.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class ShowInfoFrm : public QDialog {
    Q_OBJECT
public:
    explicit ShowInfoFrm(QWidget* owner = nullptr);

    // Puts the text in the window and shows it modally over the owner;
    // returns when "Close" hides it. The window keeps the text until it is
    // unloaded.
    void ShowInfo(const QString& text, QWidget* owner);
    void DisableUI();

    QPlainTextEdit* Info() const { return m_info; }
    QPushButton* ContinueCmd() const { return m_continueCmd; }
    QWidget* BPane() const { return m_bPane; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_topLabel;
    QPlainTextEdit* m_info;
    QWidget* m_bottomPane;
    QWidget* m_bPane;
    QPushButton* m_continueCmd;
};
