#pragma once
// The yield calculator: a small modal dialog that turns a recipe's weight
// after cooking into its yield percentage, or the other way round. The
// food-items grid opens it from the button beside its yield box. The boxes
// and their rules are a YieldWizard; this is its window.

#include "nutrition/YieldWizard.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

class YieldWizardFrm : public QDialog
{
    Q_OBJECT
public:
    // The module name of the dialog's error reports.
    static const QString kModule;
    // The designed client area, in twips.
    static constexpr int kDesignWidth = 3060;
    static constexpr int kDesignHeight = 1710;

    explicit YieldWizardFrm(QWidget* owner = nullptr);

    // Shows the dialog for the recipe's raw weight (g) and current yield
    // (%, or a coded unknown) and returns the yield the user accepted, or
    // -32 when they cancelled, closed the dialog or left it without a yield.
    // The database control is kept for the host and not read.
    float GetYield(QObject* db, float rawWeight, float yieldPercent);
    void DisableUI();

    YieldWizard& Wizard() { return *m_wizard; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape accepts, as OK does.
    void keyPressEvent(QKeyEvent* event) override;
    // The close box: the dialog unloads, and with it the yield.
    void reject() override;
    // Opened beside its button, it never lies off the screen.
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void LayOut();
    void Form_Load();
    void ShowBoxes();
    void OKCmd_Click();
    void CancelCmd_Click();
    void Box_Change(QLineEdit* box, const QString& text);

    YieldWizard* m_wizard;
    QPointer<QObject> m_db;
    QLabel* m_rawLabel;
    QLineEdit* m_rawWeight;
    QLabel* m_rawUnit;
    QLabel* m_finalLabel;
    QLineEdit* m_finalWeight;
    QLabel* m_finalUnit;
    QLabel* m_percentLabel;
    QLineEdit* m_yieldPercent;
    QLabel* m_percentUnit;
    QPushButton* m_okCmd;
    QPushButton* m_cancelCmd;
};
