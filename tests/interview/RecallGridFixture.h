#pragma once
// A recall interview in a food-items grid on a small window, as the
// interviewer meets it: the real prompt bar, a food list of a few foods, a
// scripted verbatim dialog and brand finder, the keys and clicks of the
// user, and the prompt timer's run on request (it fires 100 ms after the
// last change; a test runs it at once instead of waiting).

#include "controls/DBCC.h"
#include "core/RegisteredFactory.h"
#include "data/BrandDS.h"
#include "data/DatabaseTools.h"
#include "data/DBClass.h"
#include "data/Server.h"
#include "db/MyDatabase.h"
#include "docmodel/StoredDocumentOpener.h"
#include "grid/recall/BrandFinder.h"
#include "controls/DocumentControl.h"
#include "grid/rows/FoodItemsModel.h"
#include "grid/editing/FoodSelectionList.h"
#include "grid/window/FooditemsArray.h"
#include "grid/rows/GridUndoRedo.h"
#include "grid/recall/InterviewPrompt.h"
#include "grid/editing/MeasuresListBox.h"
#include "grid/window/SuiteDatabase.h"
#include "interview/PromptCtl.h"
#include "platform/GridModel.h"
#include "platform/GridView.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/ScriptedMessages.h"
#include "support/StubFoodList.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace RecallTest {

// An entry of the food list: its text, its food key and its type (-1 for Same As Above/Below).
struct ListFood {
    QString text;
    QString id;
    int32_t type = 1;
};

// A food list of the foods a test gives it, filtered by the words typed: line 0 is its heading.
class RecallFoodList : public TestSupport::StubFoodList
{
public:
    static inline QList<ListFood> foods;

    explicit RecallFoodList(QWidget* parent) : StubFoodList(parent), mShown(new QListWidget(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(mShown);
    }
    QString value() const override { return Selected().text; }
    QString Filter() const override { return mFilter; }
    void SetFilter(const QString& filter) override
    {
        mFilter = filter;
        mIndex = -1;
        mShown->clear();
        mShown->addItem(QStringLiteral("Foods"));
        for (const ListFood& food : Shown())
            mShown->addItem(food.text);
    }
    int32_t ListIndex() const override { return mIndex; }
    void SetListIndex(int32_t index) override
    {
        mIndex = std::clamp(index, -1, ListCount() - 1);
        mShown->setCurrentRow(mIndex);
    }
    int32_t ListCount() const override { return static_cast<int32_t>(Shown().size()) + 1; }
    QString foodid() const override { return Selected().id; }
    int32_t TType() const override { return Selected().type; }
    void Clear() override { mIndex = -1; }

private:
    ListFood Selected() const { return mIndex > 0 ? Shown().value(mIndex - 1) : ListFood{}; }
    // The foods holding the first word typed, then the special entries the grid asked for.
    QList<ListFood> Shown() const
    {
        const QString word = mFilter.trimmed().section(QLatin1Char(' '), 0, 0);
        QList<ListFood> shown;
        for (const ListFood& food : foods)
            if (food.text.contains(word, Qt::CaseInsensitive))
                shown.append(food);
        if (IsSetAsAbove())
            shown.append({QStringLiteral("Same As Above"), QString(), -1});
        if (IsSetAsBelow())
            shown.append({QStringLiteral("Same As Below"), QString(), -1});
        return shown;
    }
    QListWidget* mShown;
    QString mFilter;
    int32_t mIndex = -1;
};

// A click on the centre of a grid cell, as the interviewer puts the cursor there.
inline void ClickCell(GridView* view, int32_t row, int32_t col)
{
    const QRect cell = view->CellRect(row, col);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cell.center() - view->viewport()->geometry().topLeft());
    QApplication::sendPostedEvents();
}

// What the verbatim dialog was opened with, and how the interviewer leaves it.
struct VerbatimSeen {
    int shown = 0;
    QString text;
    QString prompt;
    bool required = false;
};

class ScriptedVerbatim : public VerbatimDialog
{
public:
    static inline VerbatimSeen seen;
    static inline bool cancel = false;

    void Init(const QString& text, int32_t, bool responseRequired) override
    {
        ++seen.shown;
        seen.text = text;
        seen.required = responseRequired;
        mText = text;
    }
    void SetPrompt(const QString& prompt) override { seen.prompt = prompt; }
    void ShowModal() override {}
    bool IsCancelled() const override { return cancel; }
    QString Response() const override { return cancel ? QString() : mText; }

private:
    QString mText;
};

// The brand finder as the interviewer leaves it: the brand named, or a cancel.
class ScriptedBrandFinder : public BrandFinder
{
public:
    static inline QString brand;
    static inline bool cancel = false;
    static inline int shown = 0;
    static inline QString filter;

    void ShowFindDlg(QWidget*, const QString& startFilter) override
    {
        ++shown;
        filter = startFilter;
    }
    bool IsCancelled() const override { return cancel; }
    QString BrandName() const override { return cancel ? QString() : brand; }
};

// The grid in an interview, its foods asking the probes a test gives them.
class RecallGrid : public FooditemsArray
{
public:
    using FooditemsArray::FooditemsArray;
    bool InInterviewMode() const override { return interview; }
    int32_t FoodProbeBits(const QString& foodKey) const override { return probes.value(foodKey, 0); }

    bool interview = true;
    QHash<QString, int32_t> probes;
};

class RecallGridTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A copy of the shipped template: its documents open as the program's do.
        NutrientDefinitions::SetPath(TestSupport::kNutrientDefinitionsPath);
        const QString path = TestSupport::CopyFoodDatabaseTemplate(3, QStringLiteral("recall"), [](MyDatabase& db) {
            for (const auto& [id, name] : {std::pair{500, "Toast"}, {501, "Butter"}, {502, "Tea"}})
                db.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                          "VALUES (?, ?, 3, 1, 1)"),
                           {id, QString::fromLatin1(name)});
            // A measure the interviewer completes: a cup of some kind.
            db.Execute(QStringLiteral("INSERT INTO DocMeasures (Id, Measure, EPWeight) VALUES (502, 'cup...', 250)"));
        });
        ASSERT_FALSE(path.isEmpty());
        database = std::make_shared<DBClass>();
        ASSERT_TRUE(database->OpenDB2(path));
        dbcc = new DBCC;
        dbcc->SetDBClass(database);
        StoredDocumentOpener::Register();
        FoodSelectionList::Register([](QWidget* parent) { return new RecallFoodList(parent); });
        PromptCtl::Register();
    }
    static void TearDownTestSuite()
    {
        FoodSelectionList::Register({});
        InterviewPrompt::Register({});
        DatabaseTools::DocumentOpener::Set({});
        TestSupport::CloseSuiteDatabase(database, dbcc);
    }
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        RecallFoodList::foods = {{QStringLiteral("Toast"), QStringLiteral("500")},
                                 {QStringLiteral("Butter"), QStringLiteral("501")},
                                 {QStringLiteral("Tea"), QStringLiteral("502")}};
        ScriptedVerbatim::seen = {};
        ScriptedVerbatim::cancel = false;
        VerbatimDialog::Register([](QWidget*) { return std::make_unique<ScriptedVerbatim>(); });
        ScriptedBrandFinder::brand.clear();
        ScriptedBrandFinder::cancel = false;
        ScriptedBrandFinder::shown = 0;
        RegisteredFactory<BrandFinder>::Set([] { return std::make_unique<ScriptedBrandFinder>(); });
        window = std::make_unique<QWidget>();
        host = new DocumentControl(window.get());
        host->setObjectName(QStringLiteral("Doc"));
        host->SetDB(dbcc);
        grid = new RecallGrid(window.get());
        grid->UserControl_ReadProperties({});
        grid->SetDataSource(QStringLiteral("doc"));
        grid->CancelRefresh();
        window->resize(1000, 600);
        grid->Move(0, 0, 15000, 9000);
        // A food record: its day, meal, time and frequency columns show.
        for (int32_t col : {7, 8, 9})
            cells().SetColHidden(col, false);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        VerbatimDialog::Register(nullptr);
        RegisteredFactory<BrandFinder>::Set(nullptr);
        Server::Instance().SetBrandsDS(nullptr);
        TestSupport::ResetRuntime();
    }

    GridModel& cells() { return grid->Grid(); }
    GridView* view() { return grid->FoodItemsGrid(); }
    QLineEdit* box() { return grid->FIGridEditCtrl(); }
    PromptCtl& bar() { return *static_cast<PromptCtl*>(grid->Prompt()); }
    QString At(int32_t row, int32_t col) { return cells().TextMatrix(row, col); }
    bool Editing() { return !box()->isHidden(); }

    // One row a line from row 1: "@meal", or a quick code with "=food" and ";quantity" after it,
    // then "|flags".
    void Rows(const QStringList& rows)
    {
        using M = FoodItemsModel;
        M& items = grid->Items();
        int32_t row = 1;
        for (const QString& line : rows) {
            const QString text = line.section(QLatin1Char('|'), 0, 0);
            const QString flags = line.section(QLatin1Char('|'), 1, 1);
            if (text.startsWith(QLatin1Char('@'))) {
                items.SetText(row, M::kMealCol, text.mid(1));
            } else {
                items.SetText(row, M::kDescriptionCol,
                              text.section(QLatin1Char('='), 0, 0).section(QLatin1Char(';'), 0, 0));
                const QString food = text.section(QLatin1Char('='), 1).section(QLatin1Char(';'), 0, 0);
                if (!food.isEmpty()) {
                    items.SetText(row, M::kFoodCol, food);
                    const ListFood* listed = nullptr;
                    for (const ListFood& f : RecallFoodList::foods)
                        if (f.text == food)
                            listed = &f;
                    if (listed)
                        items.SetText(row, M::kFoodIdCol, listed->id);
                }
                items.SetText(row, M::kQuantityCol, text.section(QLatin1Char(';'), 1));
            }
            if (!flags.isEmpty())
                items.SetText(row, M::kStatusCol, flags);
            ++row;
        }
    }
    // The pass as stored in the header cell: negative after an entry.
    void Pass(int32_t signedPass) { grid->Interview().SetSignedPass(signedPass); }
    // The cursor on a cell, as a click puts it there.
    void Click(int32_t row, int32_t col) { ClickCell(view(), row, col); }
    // Lets the prompt timer's run happen now.
    void Prompted()
    {
        QApplication::sendPostedEvents();
        if (grid->UpdatePromptTimer()->isActive())
            grid->UpdatePromptTimer_Timer();
    }
    void Keys(QWidget* target, const QString& text)
    {
        for (QChar character : text)
            QTest::keyClick(target, character.toLatin1());
        QApplication::sendPostedEvents();
    }
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, key, modifiers);
        QApplication::sendPostedEvents();
    }
    // Types a quick-list entry on the cursor cell and presses Enter.
    void TypeEntry(const QString& text)
    {
        view()->setFocus();
        Keys(view(), text.left(1));
        Keys(box(), text.mid(1));
        Key(box(), Qt::Key_Return);
        Prompted();
    }
    // Picks the first food the typed words find in the open Food cell, then Enter.
    void PickFood(const QString& words)
    {
        ASSERT_TRUE(Editing());
        box()->setText(words);
        Key(box(), Qt::Key_Down);
        Key(box(), Qt::Key_Return);
        Prompted();
    }
    void ClickButton(int index)
    {
        ASSERT_FALSE(bar().isHidden());
        QTest::mouseClick(bar().Button(index), Qt::LeftButton);
        QApplication::sendPostedEvents();
        Prompted();
    }
    bool BarShown() { return !bar().isHidden(); }
    QString Question() { return bar().Msg()->text(); }
    QString Information() { return bar().InfoBox()->text(); }
    // The captions of the visible buttons, "|"-joined.
    QString Buttons()
    {
        QStringList shown;
        for (int i : {0, 1})
            if (bar().ButtonVisible(i))
                shown.append(bar().Buttontext(i));
        return shown.join(QLatin1Char('|'));
    }
    static void Brands(const QStringList& names)
    {
        auto brands = std::make_shared<BrandDS>();
        brands->Alloc(static_cast<int32_t>(names.size()));
        for (int32_t i = 0; i < names.size(); ++i)
            brands->Add(i + 1, names[i], i + 1);
        Server::Instance().SetBrandsDS(brands);
    }

    static inline std::shared_ptr<DBClass> database;
    static inline DBCC* dbcc = nullptr;
    TestSupport::TempSettings settings;
    ScriptedMessages messages;
    std::unique_ptr<QWidget> window;
    DocumentControl* host = nullptr;
    RecallGrid* grid = nullptr;
};

}  // namespace RecallTest
