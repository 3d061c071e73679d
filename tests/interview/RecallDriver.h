#pragma once
// A recall interview in a document window, driven as the interviewer
// drives it: keys to the control with the focus or to the cursor cell, the
// prompt bar's buttons clicked, a food picked in the open Food cell, an
// amount typed in the Quantity cell, and the prompt timer's run on request
// (it fires 100 ms after the last change; a test runs it at once instead of
// waiting). A fixture mixes it in and names its window.

#include "RecallGridFixture.h"

#include "documents/KalorvaneCC1.h"
#include "support/LayoutCheck.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace RecallTest {

// What the window shows of an interview: the columns with a width, the
// prompt bar's question (or its information when it asks nothing) and the
// buttons, and the cursor cell.
struct Screen {
    QString columns;
    QString prompt;
    QString buttons;
    QString cursor;
};

inline void PrintTo(const Screen& s, std::ostream* os)
{
    *os << "columns " << s.columns.toStdString() << ", prompt \"" << s.prompt.toStdString() << "\", buttons "
        << s.buttons.toStdString() << ", cursor " << s.cursor.toStdString();
}

// An expected prompt ending in "..." is the start of the one shown.
inline bool operator==(const Screen& shown, const Screen& expected)
{
    const bool prompt = expected.prompt.endsWith(QStringLiteral("..."))
                            ? shown.prompt.startsWith(expected.prompt.chopped(3))
                            : shown.prompt == expected.prompt;
    return shown.columns == expected.columns && prompt && shown.buttons == expected.buttons &&
           shown.cursor == expected.cursor;
}

class RecallDriver
{
protected:
    virtual ~RecallDriver() = default;
    // The document window the interview runs in.
    virtual KalorvaneCC1& RecallWindow() = 0;

    FooditemsArray& Grid() { return *RecallWindow().FoodItemsGrid(); }
    GridView* view() { return Grid().FoodItemsGrid(); }
    QLineEdit* box() { return Grid().FIGridEditCtrl(); }
    PromptCtl& bar() { return static_cast<PromptCtl&>(*Grid().Prompt()); }

    void Prompted()
    {
        QApplication::sendPostedEvents();
        if (Grid().UpdatePromptTimer()->isActive())
            Grid().UpdatePromptTimer_Timer();
    }
    Screen Shown()
    {
        Prompted();
        QStringList columns;
        // The view leaves out the grid's column 0, the row headers.
        for (int32_t col = 1; col < Grid().Grid().Cols(); ++col)
            if (!view()->isColumnHidden(col - 1) && view()->columnWidth(col - 1) > 0)
                columns.append(QString::number(col));
        QStringList buttons;
        for (int i : {0, 1})
            if (!bar().isHidden() && !bar().Button(i)->isHidden())
                buttons.append(bar().Button(i)->text());
        QString prompt;
        if (!bar().isHidden())
            prompt = bar().Msg()->text().isEmpty() ? bar().InfoBox()->text() : bar().Msg()->text();
        return {columns.join(QLatin1Char(',')), prompt, buttons.join(QLatin1Char('|')),
                QStringLiteral("%1,%2").arg(Grid().Grid().Row()).arg(Grid().Grid().Col())};
    }
    void Key(QWidget* target, Qt::Key key)
    {
        QTest::keyClick(target, key);
        QApplication::sendPostedEvents();
    }
    // Keys go where the interviewer's keys go: to the control with the focus.
    void Typed(const QString& text)
    {
        for (const QChar c : text) {
            ASSERT_NE(QApplication::focusWidget(), nullptr) << "no control takes the keys";
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        }
        QApplication::sendPostedEvents();
    }
    void TypedKey(Qt::Key key)
    {
        ASSERT_NE(QApplication::focusWidget(), nullptr) << "no control takes the keys";
        Key(QApplication::focusWidget(), key);
        Prompted();
    }
    // Types the entry where the keys go and presses Enter.
    void EnterTyped(const QString& text)
    {
        ASSERT_NO_FATAL_FAILURE(Typed(text));
        ASSERT_NO_FATAL_FAILURE(TypedKey(Qt::Key_Return));
    }
    // A click on the General pane's Start Interview (or Resume Interview).
    void StartInterview()
    {
        QTest::mouseClick(RecallWindow().ui().StartInterviewCmd, Qt::LeftButton);
        QApplication::sendPostedEvents();
        Prompted();
    }
    // Whether the whole of the cell lies inside the grid's viewport.
    bool CellInView(int32_t row, int32_t col)
    {
        return view()->viewport()->geometry().contains(view()->CellRect(row, col));
    }
    void Click(int32_t row, int32_t col) { ClickCell(view(), row, col); }
    // Types into the cursor cell and presses Enter.
    void Enter(const QString& text)
    {
        view()->setFocus();
        QTest::keyClick(view(), text.at(0).toLatin1());
        QTest::keyClicks(box(), text.mid(1));
        Key(box(), Qt::Key_Return);
        Prompted();
    }
    // The prompt bar shows its question, its information and its buttons whole.
    void ExpectPromptWhole()
    {
        const QList<TestSupport::LayoutFault> faults = TestSupport::LayoutFaults(&bar());
        EXPECT_TRUE(faults.isEmpty()) << TestSupport::DescribeFaults(&bar(), faults).toStdString();
    }
    void Press(const QString& caption)
    {
        Prompted();
        ASSERT_FALSE(bar().isHidden()) << caption.toStdString();
        ExpectPromptWhole();
        for (int i : {0, 1}) {
            if (!bar().Button(i)->isHidden() && bar().Button(i)->text() == caption) {
                QTest::mouseClick(bar().Button(i), Qt::LeftButton);
                QApplication::sendPostedEvents();
                Prompted();
                return;
            }
        }
        FAIL() << "no button " << caption.toStdString() << " on " << Shown().prompt.toStdString();
    }
    // Picks the food the words find in the open Food cell.
    void Pick(const QString& words)
    {
        ASSERT_FALSE(box()->isHidden());
        box()->setText(words);
        Key(box(), Qt::Key_Down);
        Key(box(), Qt::Key_Return);
        Prompted();
    }
    // Types the amount in the open Quantity cell; with choose, Down takes
    // the first of the food's measures the typed words find, as the list
    // offers. A slice is picked so: typed out, a slice is asked its size.
    void Amount(const QString& amount, bool choose = false)
    {
        ASSERT_FALSE(box()->isHidden());
        box()->setText(amount);
        if (choose)
            Key(box(), Qt::Key_Down);
        Key(box(), Qt::Key_Return);
        Prompted();
    }
    // The quick list of the foods typed, the forgotten-food passes answered
    // No and the times pass begun: the interview at its first time question.
    void QuickListToTimes(const QStringList& foods)
    {
        for (const QString& food : foods)
            ASSERT_NO_FATAL_FAILURE(Enter(food));
        for (int32_t pass = 1; pass <= 256; pass *= 2)
            ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("No")));
        ASSERT_NO_FATAL_FAILURE(Press(QStringLiteral("Continue")));
    }
};

}  // namespace RecallTest
