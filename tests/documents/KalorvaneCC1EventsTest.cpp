// The document window's edit commands, which reach the food-items grid only
// while it has the focus, and its handlers of its panes' and controls'
// events.

#include "docmodel/DocumentDatabase.h"

#include "controls/KvTitle.h"
#include "controls/NutrientTabButton.h"
#include "controls/kvObjectsComboBox.h"
#include "core/VariantArray.h"
#include "core/AppEvents.h"
#include "controls/DocumentControl.h"
#include "grid/window/FooditemsArray.h"
#include "panes/GoalsGrid.h"
#include "documents/KalorvaneCC1.h"
#include "panes/PersonInfo.h"
#include "panes/Summaries2.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

using namespace DocModelTest;

// The window with its protected handlers reachable.
class Window : public KalorvaneCC1
{
public:
    using KalorvaneCC1::KalorvaneCC1;
    using KalorvaneCC1::UserControl_AmbientChanged;
};

class WindowEvents : public DocumentDatabaseTest
{
protected:
    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        w = new Window(&host);
        w->Move(0, 0, 12000, 8000);
    }
    void TearDown() override
    {
        delete w;
        DocumentDatabaseTest::TearDown();
    }

    void Show()
    {
        host.show();
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }
    FooditemsArray& grid() { return *w->ui().FoodItemsGrid; }
    GridModel& cells() { return grid().Grid(); }

    // Two rows of foods, the first one's food cell selected.
    void FillGrid()
    {
        grid().Items().SetText(1, 12, QStringLiteral("Apple"));
        grid().Items().SetText(1, 13, QStringLiteral("100g"));
        grid().Items().SetText(2, 12, QStringLiteral("Pear"));
        cells().Select(1, 12, 1, 12);
    }

    // What the commands could change: the grid's cells and rows, its undo
    // steps and the clipboard.
    QString State()
    {
        QStringList parts;
        for (int32_t row = 0; row < cells().Rows(); ++row) {
            QStringList line;
            for (int32_t col = 7; col <= 16; ++col)
                line.append(cells().TextMatrix(row, col));
            parts.append(line.join(QLatin1Char('|')));
        }
        parts.append(grid().UndoCaption() + QLatin1Char('/') + grid().RedoCaption());
        parts.append(QApplication::clipboard()->text());
        return parts.join(QLatin1Char('\n'));
    }

    // Opens the stored template 2 ("Recipe") in the window, or a new
    // document made from it.
    void OpenInWindow(bool isnew)
    {
        if (path.isEmpty()) {
            Open();
            w->ui().Doc->SetDB(&control);
        }
        bool success = false;
        w->ui().Doc->OpenDoc(2, isnew, success);
        ASSERT_TRUE(success);
    }

    QWidget host;
    Window* w = nullptr;
};

// ---- Edit commands ------------------------------------------------------------------------------

TEST_F(WindowEvents, WithTheFocusOutsideTheGridNothingCanBeDoneAndNothingChanges)
{
    Show();
    FillGrid();
    QApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
    w->ui().NameBox->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->ui().NameBox);
    ASSERT_TRUE(grid().CanDelete());

    EXPECT_FALSE(w->CanCopy());
    EXPECT_FALSE(w->CanPaste());
    EXPECT_FALSE(w->CanInsert());
    EXPECT_FALSE(w->CanDelete());
    EXPECT_FALSE(w->CanUndo());
    EXPECT_FALSE(w->CanRedo());
    EXPECT_FALSE(w->CanCut());
    EXPECT_FALSE(w->CanInsertRow());
    EXPECT_FALSE(w->CanDeleteRow());
    EXPECT_EQ(w->UndoCaption(), QStringLiteral("Can't Undo"));
    EXPECT_EQ(w->RedoCaption(), QStringLiteral("Can't Redo"));

    const QString before = State();
    w->EditCopy();
    w->EditPaste();
    w->EditDelete();
    w->EditDeleteRow();
    w->EditInsert();
    w->EditCut();
    w->EditUndo();
    w->EditRedo();
    for (QAction* item : {w->ui().UndoCmd, w->ui().RedoCmd, w->ui().CutCmd, w->ui().CopyCmd, w->ui().PasteCmd,
                          w->ui().DeleteCmd, w->ui().InsertCmd})
        item->trigger();
    EXPECT_EQ(State(), before);
}

TEST_F(WindowEvents, WithTheFocusInTheGridEachQueryAnswersAsTheGrid)
{
    Show();
    FillGrid();
    QApplication::clipboard()->setText(QStringLiteral("Banana"));
    grid().FoodItemsGrid()->setFocus();

    // Before a step to undo, with one to undo, with one to redo.
    const std::function<void()> steps[] = {
        [] {},
        [&] { grid().EditDelete(); },
        [&] { grid().EditUndo(); },
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i]();
        const FooditemsArray& g = grid();
        EXPECT_EQ(w->CanCopy(), g.CanCopy()) << i;
        EXPECT_EQ(w->CanPaste(), g.CanPaste()) << i;
        EXPECT_EQ(w->CanInsert(), g.CanInsert()) << i;
        EXPECT_EQ(w->CanDelete(), g.CanDelete()) << i;
        EXPECT_EQ(w->CanUndo(), g.CanUndo()) << i;
        EXPECT_EQ(w->CanRedo(), g.CanRedo()) << i;
        EXPECT_EQ(w->CanCut(), g.CanCut()) << i;
        EXPECT_EQ(w->CanInsertRow(), g.CanInsertRow()) << i;
        EXPECT_EQ(w->CanDeleteRow(), g.CanDeleteRow()) << i;
        EXPECT_EQ(w->UndoCaption(), g.UndoCaption()) << i;
        EXPECT_EQ(w->RedoCaption(), g.RedoCaption()) << i;
    }
    EXPECT_TRUE(w->CanRedo());
    EXPECT_EQ(w->RedoCaption(), QStringLiteral("&Redo Delete"));

    w->EditRedo();
    EXPECT_EQ(cells().TextMatrix(1, 12), QString());
    EXPECT_EQ(w->UndoCaption(), QStringLiteral("&Undo Delete"));
}

TEST_F(WindowEvents, TheMenusDeleteClearsTheSelectionAndKeepsTheRow)
{
    Show();
    FillGrid();
    grid().FoodItemsGrid()->setFocus();
    const int32_t rows = cells().Rows();

    w->ui().DeleteCmd->trigger();
    EXPECT_EQ(cells().TextMatrix(1, 12), QString());
    EXPECT_EQ(cells().TextMatrix(1, 13), QStringLiteral("100g"));
    EXPECT_EQ(cells().TextMatrix(2, 12), QStringLiteral("Pear"));
    EXPECT_EQ(cells().Rows(), rows);
    EXPECT_EQ(w->UndoCaption(), QStringLiteral("&Undo Delete"));
}

TEST_F(WindowEvents, OpeningTheEditMenuEnablesAndCaptionsItsItems)
{
    Show();
    FillGrid();
    grid().FoodItemsGrid()->setFocus();
    Q_EMIT w->ui().EditMenu->aboutToShow();
    EXPECT_FALSE(w->ui().UndoCmd->isEnabled());
    EXPECT_EQ(w->ui().UndoCmd->text(), QStringLiteral("Can't Undo"));
    EXPECT_TRUE(w->ui().CopyCmd->isEnabled());
    EXPECT_TRUE(w->ui().DeleteCmd->isEnabled());

    w->ui().DeleteCmd->trigger();
    Q_EMIT w->ui().EditMenu->aboutToShow();
    EXPECT_TRUE(w->ui().UndoCmd->isEnabled());
    EXPECT_EQ(w->ui().UndoCmd->text(), QStringLiteral("&Undo Delete"));
}

// ---- Event relays -------------------------------------------------------------------------------

TEST_F(WindowEvents, ADocumentDroppedOnTheTitleBarAsksToOpenItsId)
{
    QStringList asked;
    QObject::connect(w, &KalorvaneCC1::RequestOpenDocument, w, [&](QString& document, bool& flag) {
        asked.append(document + (flag ? QStringLiteral(" True") : QStringLiteral(" False")));
        flag = true;
    });
    int32_t id = 1234567;
    Q_EMIT w->ui().Label->RequestOpenDocument(id);
    EXPECT_EQ(asked, QStringList{QStringLiteral("1234567 False")});
}

TEST_F(WindowEvents, TheGridsRequestsReachTheHostWithTheirAnswers)
{
    QStringList heard;
    QObject::connect(w, &KalorvaneCC1::RequestOpenDocument, w, [&](QString& document, bool& flag) {
        heard.append(QStringLiteral("open ") + document + (flag ? QStringLiteral(" True") : QStringLiteral(" False")));
        document = QStringLiteral("answered");
    });
    QObject::connect(w, &KalorvaneCC1::StatusMessageChange, w, [&](QString& text) { heard.append(QStringLiteral("status ") + text); });
    QObject::connect(w, &KalorvaneCC1::SelectedNutrientChanged, w,
            [&](int32_t& id) { heard.append(QStringLiteral("nutrient ") + QString::number(id)); });
    QObject::connect(w, &KalorvaneCC1::RequestSaveChanges, w, [&](bool& isCancel, bool& isPrompt) {
        heard.append(QStringLiteral("save changes") + (isCancel ? QStringLiteral(" cancel") : QString()) +
                     (isPrompt ? QStringLiteral(" asking") : QString()));
    });

    QString document = QStringLiteral("12");
    bool flag = true;
    Q_EMIT grid().RequestOpenDocument(document, flag);
    QString status = QStringLiteral("3 rows");
    Q_EMIT grid().StatusMsgChanged(status);
    int32_t nutrient = 208;
    Q_EMIT grid().SelectedNutrientChanged(nutrient);
    Q_EMIT grid().RequestSaveAndClose();

    EXPECT_EQ(heard, (QStringList{QStringLiteral("open 12 True"), QStringLiteral("status 3 rows"),
                                  QStringLiteral("nutrient 208"), QStringLiteral("save changes")}));
    EXPECT_EQ(document, QStringLiteral("answered"));
}

TEST_F(WindowEvents, AFontChangeOfTheContainerInAnyLetterCaseIsFollowed)
{
    QFont ambient = host.font();
    ambient.setFamily(QStringLiteral("Liberation Serif"));
    ambient.setPointSize(13);
    host.setFont(ambient);
    QFont own = w->font();
    own.setFamily(QStringLiteral("Liberation Mono"));
    own.setPointSize(8);
    w->setFont(own);

    w->UserControl_AmbientChanged(QStringLiteral("ForeColor"));
    EXPECT_EQ(w->font().family(), QStringLiteral("Liberation Mono"));
    w->UserControl_AmbientChanged(QStringLiteral("fONT"));
    EXPECT_EQ(w->font().family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(w->font().pointSize(), 13);
}

TEST_F(WindowEvents, OnlyTheWindowOfTheSavedDocumentAnswersTheApplicationsRequest)
{
    EXPECT_EQ(AppEvents::Instance().GetDoc(2), nullptr) << "no document yet";
    OpenInWindow(false);
    EXPECT_EQ(AppEvents::Instance().GetDoc(2), w);
    EXPECT_EQ(AppEvents::Instance().GetDoc(3), nullptr);

    OpenInWindow(true);
    EXPECT_EQ(AppEvents::Instance().GetDoc(w->ui().Doc->docid()), nullptr) << "a new document";
}

TEST_F(WindowEvents, WithTheAnalysisPaneShownTheHostCannotVetoARecalculation)
{
    bool hostAnswer = false;
    QObject::connect(w, &KalorvaneCC1::BeforeRecalc, w, [&](bool& cancel) { cancel = hostAnswer; });
    struct Case {
        bool shown;
        bool host;
        bool cancel;
    };
    for (const Case c : {Case{true, true, false}, {true, false, false}, {false, true, true}, {false, false, false}}) {
        w->SetShowSummary(c.shown);
        hostAnswer = c.host;
        bool cancel = !c.cancel;
        Q_EMIT grid().BeforeRecalc(cancel);
        EXPECT_EQ(cancel, c.cancel) << "shown " << c.shown << ", host " << c.host;
    }
}

TEST_F(WindowEvents, TheQuantitySearchOfTheDocumentIsHandledByTheGrid)
{
    int32_t nutrient = 208;
    float value = 100.0f;
    int32_t row = 7;
    bool success = true;
    bool handled = false;
    Q_EMIT w->ui().Doc->RequestFindQty(nutrient, value, row, success, handled);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(success) << "an empty grid";
    EXPECT_EQ(row, 7);
}

TEST_F(WindowEvents, TypingInTheNameBoxMarksTheDocumentModifiedEvenWithTheStoredName)
{
    OpenInWindow(false);
    const QString stored = w->ui().Doc->DocName();
    ASSERT_FALSE(stored.isEmpty());
    QLineEdit* box = w->ui().NameBox;
    box->setText(stored);
    w->ui().Doc->SetDirty(false);
    ASSERT_FALSE(w->Dirty());

    // The last letter typed over itself.
    box->setSelection(stored.size() - 1, 1);
    QTest::keyClicks(box, stored.right(1));
    EXPECT_EQ(box->text(), stored);
    EXPECT_TRUE(w->Dirty());
    EXPECT_EQ(w->ui().Doc->DocName(), stored);

    box->setText(stored.toUpper());
    EXPECT_EQ(w->ui().Doc->DocName(), stored) << "letter case alone";
    EXPECT_TRUE(w->ui().Label->Caption().startsWith(stored.toUpper())) << "the title";

    box->setText(QStringLiteral("Lunch"));
    EXPECT_EQ(w->ui().Doc->DocName(), QStringLiteral("Lunch"));
}

TEST_F(WindowEvents, AFolderChosenOrTypedMarksTheDocumentModified)
{
    OpenInWindow(false);
    w->ui().NameBox->setText(QStringLiteral("Pie"));
    for (const auto event : {&kvObjectsComboBox::Change, &kvObjectsComboBox::Click}) {
        w->ui().Doc->SetDirty(false);
        w->ui().Label->SetCaption(QString());
        Q_EMIT(w->ui().FolderBox->*event)();
        EXPECT_TRUE(w->Dirty());
        EXPECT_TRUE(w->ui().Label->Caption().startsWith(QStringLiteral("Pie"))) << "the title";
    }
}

TEST_F(WindowEvents, AnAnalysisRowWithoutNutrientOrIngredientLeavesTheGridAsItWas)
{
    grid().Setnutrient(208);
    Q_EMIT w->ui().Summaries->Change();
    EXPECT_EQ(grid().nutrient(), 208);
}

TEST_F(WindowEvents, StartInterviewShowsTheFoodsPaneWhicheverPaneWasShown)
{
    OpenInWindow(false);
    const QVariantList names = {QStringLiteral("General"), QStringLiteral("Foods"),  QStringLiteral("Method"),
                                QStringLiteral("Overrides"), QStringLiteral("Measures"), QStringLiteral("Goals"),
                                QStringLiteral("Description"), QStringLiteral("Notes"), QStringLiteral("Advanced")};
    w->SetTabLists(QVariant::fromValue(VariantArray(VariantKind::Text, 0, names)),
                   QVariant::fromValue(VariantArray(VariantKind::Boolean, 0, QVariantList(9, true))));
    w->SetStyle(2);
    w->SetView(7);
    ASSERT_EQ(w->View(), 7);
    w->ui().StartInterviewCmd->click();
    EXPECT_EQ(w->View(), 1);
}

TEST_F(WindowEvents, APersonDetailEditedMarksTheDocumentModified)
{
    OpenInWindow(false);
    w->ui().Doc->SetDirty(false);
    Q_EMIT w->ui().Person->Change();
    EXPECT_TRUE(w->Dirty());
}

TEST_F(WindowEvents, TheGridsPersonsAndGoalsChangesRefreshTheAnalysisOnce)
{
    OpenInWindow(false);
    int32_t raised = 0;
    QObject::connect(w, &KalorvaneCC1::AnalysisChanged, w, [&] { ++raised; });
    const std::pair<const char*, std::function<void()>> sources[] = {
        {"grid", [&] { Q_EMIT grid().AnalysisChanged(); }},
        {"person", [&] { Q_EMIT w->ui().Person->DataChange(); }},
        {"goals", [&] { Q_EMIT w->ui().Goals->Change(); }},
    };
    for (const auto& [name, emit] : sources) {
        raised = 0;
        emit();
        EXPECT_EQ(raised, 1) << name;
    }
}

TEST_F(WindowEvents, TheNutrientButtonsChoiceBecomesTheGridsNutrient)
{
    grid().Setnutrient(208);
    Q_EMIT w->ui().NutrientBtn->NutrientChanged();
    EXPECT_EQ(grid().nutrient(), w->ui().NutrientBtn->NutrientId());
}

}  // namespace
