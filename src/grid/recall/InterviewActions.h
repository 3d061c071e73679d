#pragma once
// What the prompt bar's buttons of a recall interview do. Each button
// carries an action code; carrying it out changes the interview state and
// the rows and tells the window where the interview goes next. No widget:
// the window gives the steps that act on it (moving the cursor, an undo
// step, a question) as callbacks, so a test records them.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class FoodItemsModel;
class InterviewRows;

class InterviewActions
{
public:
    // The window's part of an action.
    struct Window {
        // The interview goes on from the row given to the next cell it asks about.
        std::function<void(int32_t row)> gotoNextCell;
        std::function<void(int32_t pass)> setPass;
        // An undo step of the caption given at the cursor: of its cell, or of its whole row.
        std::function<void(const QString& caption, bool wholeRow)> saveUndo;
        std::function<int32_t()> cursorCol;
        std::function<void(int32_t row, int32_t col)> moveCursor;
        // The rows into the order of their meals' times.
        std::function<void()> sortByTime;
        // A row inserted above the row given as an undo step of its own.
        std::function<void(int32_t row)> insertRow;
        // A row inserted for an addition, at the row given; moving down from it inserts another.
        std::function<void(int32_t row)> insertAddition;
        // The row removed, the cursor left near it.
        std::function<void(int32_t row)> deleteRow;
        // The interview saved and the next one begun (the user has agreed).
        std::function<void()> saveAndNext;
        // The user's words for a food's note; none when the question was cancelled.
        std::function<std::optional<QString>(const QString& question, const QString& note, const QString& key)> askNote;
        std::function<void(int32_t row, const QString& note)> setNote;
    };

    // The texts of the prompt bar's two buttons; a hidden button's is null.
    using Buttons = std::array<QString, 2>;

    InterviewActions(FoodItemsModel& rows, InterviewRows& interview, Window window);

    // Carries out the action code (upper case) of a button pressed on the row given.
    void Run(const QString& code, int32_t row);

    // The button a Y or N answers on a bar that asks a yes-or-no question;
    // none for another key or another question.
    static std::optional<int32_t> ButtonForKey(QChar key, const Buttons& buttons);
    // The hint of the keys for the buttons shown: Y and N for a yes-or-no
    // question, Enter or F11 for Resume; empty when no key is named.
    static QString KeysHint(const Buttons& buttons);

    // A meal's heading row was removed: the rows it headed, up to the next
    // meal, now belong to the meal above and their times are asked again.
    static void MealHeadingRemoved(FoodItemsModel& rows, InterviewRows& interview, int32_t row);
    // An interview is under way in a grid with rows, unless it came to its
    // end and is saved: nothing of it is left to ask or to keep.
    static bool InProgress(int32_t usedRows, bool interviewMode, int32_t pass, bool dirty);

private:
    // The actions that end an interview or mark its progress.
    void RunClosing(const QString& code, int32_t row);
    void StartNextPass();
    // The food a probe row answers for and its next open probe.
    int32_t PendingProbeOf(int32_t row, int32_t& food, const char* tag) const;
    int32_t MealStartOf(int32_t row) const;
    void AnswerProbeNo(int32_t row);
    void AnswerProbeDontKnow(int32_t row);

    FoodItemsModel& mRows;
    InterviewRows& mInterview;
    Window mWindow;
};
