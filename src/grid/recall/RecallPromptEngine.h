#pragma once
// The prompt engine of a recall interview: from the rows, their interview
// state and the cursor cell it chooses the one prompt to ask — the
// question, the interviewer's information, the prompt bar's two buttons
// with their action codes, and where and whether the bar shows — and
// returns it as a value. The food-items grid renders the value in its
// prompt bar; the choice itself needs no window, so tests run it on rows
// of their own.
//
// The steps, in the order the engine takes them: the quick list and the
// forgotten foods take entries in the Description column alone; the time
// of a meal or a food; a food's probes; the prompt of the pass; and the way
// back to where the interview left off. A step that chooses the prompt
// says so; one that cannot leaves it to the next.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class FoodItemsModel;
class InterviewRows;

// What the prompt bar shows for one cell.
struct RecallPrompt {
    struct Button {
        // Empty: the bar keeps the caption it had (the button is hidden).
        QString caption;
        bool visible = false;
        // The interview action the button runs ("NEXT", "RESUMEPROBES" ...); empty for none.
        QString action;
    };
    QString question;
    QString information;
    std::array<Button, 2> buttons;
    // The bar shows (it stays hidden over an open editor or list).
    bool show = true;
    // The bar stands in the window's corner rather than beside the cell.
    bool corner = false;
    // Questions still wait: the interview goes back to the detail pass.
    bool backToDetail = false;
};

class RecallPromptEngine
{
public:
    // The window's editors that are open over the grid.
    struct OpenEditors {
        bool editBox = false;
        bool measuresList = false;
        bool foodList = false;
    };

    // interviewComplete: nothing is left to ask from row 1 on; asked only
    // when the closing passes need to know.
    RecallPromptEngine(const FoodItemsModel& rows, InterviewRows& interview, std::function<bool()> interviewComplete);

    // The prompt for the cursor cell (a data row); none after the fatal
    // error of an unknown pass. A row's stray probe bits are dropped on the way.
    std::optional<RecallPrompt> PromptFor(int32_t row, int32_t col, const OpenEditors& open);

    // The opening and follow-up question of a forgotten-food pass (2 to 256).
    static QString ForgottenFoodPrompt(int32_t pass, bool opening);
    // The quick list pass's opening words.
    static QString QuickListIntroduction();

private:
    // What one run decides, and the cell it decides for.
    struct Choice {
        int32_t row = 0;
        int32_t col = 0;
        int32_t pass = 0;
        bool mealRow = false;
        // The row's quick code.
        QString code;
        OpenEditors open;
        bool resume = false;
        RecallPrompt prompt;
    };
    static void SetButton(Choice& p, int index, const QString& caption, bool visible);
    bool ChooseTimePrompt(Choice& p) const;
    bool ChooseProbePrompt(Choice& p);
    // False after the fatal error of an unknown pass.
    bool ChoosePassPrompt(Choice& p);
    void ChooseTimesReviewPrompt(Choice& p) const;
    void ChooseDetailIntroductionPrompt(Choice& p) const;
    void ChooseDetailPrompt(Choice& p) const;
    void ChooseBetweenMealPrompt(Choice& p) const;
    // The meal's foods as the respondent named them, each with the amount
    // given: "toast (2 slices) and tea (1 cup (8 fl oz))".
    QString MealFoodsAndAmounts(int32_t mealRow) const;
    void ChooseClosingPrompt(Choice& p);
    void ChooseResumePrompt(Choice& p) const;

    const FoodItemsModel& mRows;
    InterviewRows& mInterview;
    std::function<bool()> mInterviewComplete;
};
