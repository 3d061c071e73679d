#pragma once
// One meal of the diet-history interview: the meal's checklist or its
// summary on the left (tabs "All" and "Selected"), the question area on
// the right once the interviewer has started on the meal, and a bar
// between them dragged sideways. The right pane's width is one setting
// ("Pomra", "RPW") shared by every meal.

#include "interview/PomraControl.h"

class DocumentClass;
class HResizer;
class PomraMealChecklistCtl;
class PomraPromptsCtl;
class PomraSummaryCtl;
class QLabel;
class QTabBar;

class PomraMeals2 : public PomraControl
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kSettingsSection;
    static const QString kRightPaneWidthKey;

    explicit PomraMeals2(QWidget* parent = nullptr);

    // Loads the meal's checklist and stored answers and starts the questions.
    void Init(DocumentClass* document, const QString& mealName);
    DocumentClass* Doc() const;
    // Writes the meal's answers.
    void Save();

    QTabBar* TabStrip() const { return m_tabStrip; }
    PomraMealChecklistCtl* Checklist() const { return m_checklist; }
    PomraSummaryCtl* Summary() const { return m_summary; }
    PomraPromptsCtl* Prompts() const { return m_prompts; }
    QLabel* Help() const { return m_help; }
    HResizer* Resizer() const { return m_resizer; }
    bool PromptsShown() const { return m_promptsShown; }

private:
    void ArrangeControls() override;
    void HResizerB_Moved();
    void PaneGotFocus();
    void QuestionsOpened();

    QTabBar* m_tabStrip;
    QLabel* m_checkListLabel;
    QLabel* m_summaryLabel;
    PomraMealChecklistCtl* m_checklist;
    PomraSummaryCtl* m_summary;
    PomraPromptsCtl* m_prompts;
    QLabel* m_help;
    HResizer* m_resizer;
    bool m_promptsShown = false;
};
