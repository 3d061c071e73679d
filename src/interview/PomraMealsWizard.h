#pragma once
// The diet-history interview of one document: a welcome page and one tab
// per meal of a usual day, each tab holding that meal's step. The meal
// steps exist only in the interview mode ("-pomra"); each starts from the
// meal's stored answers, and Save writes every meal's answers. An answer
// changed marks the document as having changes to save.

#include "panes/DietHistoryPane.h"

#include <vector>

class PomraMeals2;
class QLabel;
class QPushButton;
class QTabBar;

class PomraMealsWizard : public DietHistoryPane
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kAdditionsTab;

    // Makes the document window's diet-history panes of this kind.
    static void Register();

    explicit PomraMealsWizard(QWidget* parent = nullptr);

    void Init(DocumentControl* host) override;
    DocumentControl* Doc() const { return m_doc; }
    bool IsDesignMode() const { return m_isDesignMode; }
    // True adds the "Additions" tab and its step; False takes them away.
    void SetIsDesignMode(bool value);
    // In the interview mode, starts every meal afresh from the stored answers.
    void Update(DocumentClass* document, bool toDocument, bool force) override;
    bool Dirty() const { return m_dirty; }
    void SetDirty(bool value) { m_dirty = value; }
    bool Dirty2() const { return m_dirty; }
    void Save() override;

    QTabBar* TabStrip() const { return m_tabStrip; }
    QWidget* Welcome() const { return m_welcome; }
    QLabel* WelcomeText() const { return m_label1; }
    QPushButton* StartCmd() const { return m_startCmd; }
    const std::vector<PomraMeals2*>& MealCtl() const { return m_mealCtl; }

protected:
    void UserControl_Resize() override;

private:
    void SyncMealPages();
    // The meal its answers are stored under, for the tab at index.
    QString MealKey(int tab) const;
    void AddMealPage();
    void ArrangeControls();
    void ArrangeWelcome();

    QTabBar* m_tabStrip;
    QWidget* m_welcome;
    QLabel* m_label1;
    QPushButton* m_startCmd;
    std::vector<PomraMeals2*> m_mealCtl;
    DocumentControl* m_doc = nullptr;
    bool m_isDesignMode = false;
    bool m_dirty = false;
};
