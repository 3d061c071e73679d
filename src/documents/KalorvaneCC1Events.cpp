// The document window's handlers of its panes' and controls' events: most
// pass a pane's request on to the window's host as the window's own event,
// mark the document modified or hand a selection from one pane to another.
// Every handler runs through the handler guard under its control's and
// event's name.

#include "documents/KalorvaneCC1.h"

#include "controls/DocumentControl.h"
#include "controls/KvTitle.h"
#include "controls/NutrientTabButton.h"
#include "controls/kvObjectsComboBox.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "core/KvError.h"
#include "core/Rounding.h"
#include "docmodel/DocumentClass.h"
#include "grid/window/FooditemsArray.h"
#include "panes/GoalsGrid.h"
#include "panes/LabelIngredientsPane.h"
#include "panes/Overrides.h"
#include "panes/PersonInfo.h"
#include "panes/Summaries2.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// A pane's nutrient id written as text, as a whole number; text that is no
// number is a type mismatch.
int32_t NutrientIdFromText(const QString& text, const QString& source)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        Err::Raise(ErrNo::TypeMismatch, source, QStringLiteral("Type mismatch"));
    return Rounding::CLng(value);
}

}  // namespace

void KalorvaneCC1::ConnectEvents()
{
    ConnectEditMenu();

    connect(mUi.Doc, &DocumentControl::RequestAnalysis, this, &KalorvaneCC1::Doc_RequestAnalysis);
    connect(mUi.Doc, &DocumentControl::RequestFindQty, this, &KalorvaneCC1::Doc_RequestFindQty);

    FooditemsArray* grid = mUi.FoodItemsGrid;
    connect(grid, &FooditemsArray::AnalysisChanged, this, &KalorvaneCC1::FoodItemsGrid_AnalysisChanged);
    connect(grid, &FooditemsArray::AnalysisChangedA, this, &KalorvaneCC1::FoodItemsGrid_AnalysisChangedA);
    connect(grid, &FooditemsArray::BeforeRecalc, this, &KalorvaneCC1::FoodItemsGrid_BeforeRecalc);
    connect(grid, &FooditemsArray::RequestOpenDocument, this, [this](QString& document, bool& flag) {
        Handle("FoodItemsGrid_RequestOpenDocument", [&] { Q_EMIT RequestOpenDocument(document, flag); });
    });
    // The interviewer has agreed to save: the host saves without asking
    // again, and the saved interview gives way to the next. An interview the
    // host did not save stays open, its answers with it.
    connect(grid, &FooditemsArray::RequestSaveAndClose, this, [this] {
        Handle("FoodItemsGrid_RequestSaveAndClose", [this] {
            bool isCancel = false;
            bool isPrompt = false;
            Q_EMIT RequestSaveChanges(isCancel, isPrompt);
            if (!isCancel && IsInterviewMode() && !Dirty())
                StartNextInterview();
        });
    });
    connect(grid, &FooditemsArray::SelectedNutrientChanged, this, [this](int32_t& nutrientId) {
        Handle("FoodItemsGrid_SelectedNutrientChanged", [&] { Q_EMIT SelectedNutrientChanged(nutrientId); });
    });
    connect(grid, &FooditemsArray::StatusMsgChanged, this, [this](QString& message) {
        Handle("FoodItemsGrid_StatusMsgChanged", [&] { Q_EMIT StatusMessageChange(message); });
    });

    if (auto* statement = qobject_cast<LabelIngredientsPane*>(mUi.IListPane))
        connect(statement, &LabelIngredientsPane::Resized, this, &KalorvaneCC1::IListPane_Resized);
    connect(mUi.Label, &KvTitle::RequestOpenDocument, this, &KalorvaneCC1::Label_RequestOpenDocument);
    connect(mUi.NutrientBtn, &NutrientTabButton::NutrientChanged, this, &KalorvaneCC1::NutrientBtn_NutrientChanged);
    connect(mUi.Person, &PersonInfo::Change, this, &KalorvaneCC1::PersonInfo_Change);
    connect(mUi.Person, &PersonInfo::DataChange, this, &KalorvaneCC1::PersonInfo_DataChange);
    connect(mUi.Goals, &GoalsGrid::Change, this, &KalorvaneCC1::GoalsGrid_Change);
    connect(mUi.Summaries, &Summaries2::Change, this, &KalorvaneCC1::Summaries_Change);
    connect(mUi.FolderBox, &kvObjectsComboBox::Change, this, &KalorvaneCC1::FolderBox_Change);
    connect(mUi.FolderBox, &kvObjectsComboBox::Click, this, &KalorvaneCC1::FolderBox_Click);
    connect(mUi.NameBox, &QLineEdit::textChanged, this, &KalorvaneCC1::NameBox_Change);
    connect(mUi.StartInterviewCmd, &QPushButton::clicked, this, &KalorvaneCC1::StartInterviewCmd_Click);
    connect(&AppEvents::Instance(), &AppEvents::RequestDoc, this, &KalorvaneCC1::mAppEvents_RequestDoc);
}

void KalorvaneCC1::RaiseRequestOpenDocument(QString& document, bool& flag)
{
    Q_EMIT RequestOpenDocument(document, flag);
}

void KalorvaneCC1::Doc_RequestAnalysis(DocumentClass* document, CompositionRef& analysis)
{
    (void)document;
    Handle("Doc_RequestAnalysis", [&] { analysis = GetTotalsComposition(); });
}

// The grid searches the quantity; the row it is given is a copy, so the
// asker's row stays as it was.
void KalorvaneCC1::Doc_RequestFindQty(int32_t& nutrientId, float& value, int32_t& row, bool& success, bool& handled)
{
    Handle("Doc_RequestFindQty", [&] {
        DebugMod::Proc trace(11130001);
        int32_t gridRow = row;
        mUi.FoodItemsGrid->FindQty(nutrientId, value, gridRow, success);
        handled = true;
    });
}

void KalorvaneCC1::FoodItemsGrid_AnalysisChanged()
{
    Handle("FoodItemsGrid_AnalysisChanged", [this] {
        ShowNoIntakeNote();
        RefreshAnalysisPanes(false, false);
    });
}

void KalorvaneCC1::FoodItemsGrid_AnalysisChangedA()
{
    Handle("FoodItemsGrid_AnalysisChangedA", [this] { mUi.OverridesGrid->SetDefaultAnalysesA(GetTotalsComposition()); });
}

// The host may veto a recalculation only while the analysis pane is hidden:
// the pane shown must follow the grid.
void KalorvaneCC1::FoodItemsGrid_BeforeRecalc(bool& cancel)
{
    Handle("FoodItemsGrid_BeforeRecalc", [&] {
        bool hostCancel = false;
        Q_EMIT BeforeRecalc(hostCancel);
        cancel = ShowSummary() ? false : hostCancel;
    });
}

void KalorvaneCC1::GoalsGrid_Change()
{
    Handle("GoalsGrid_Change", [this] { RefreshAnalysisPanes(true, false); });
}

void KalorvaneCC1::IListPane_Resized()
{
    Handle("IListPane_Resized", [this] { Resize(); });
}

void KalorvaneCC1::Label_RequestOpenDocument(int32_t& docId)
{
    Handle("Label_RequestOpenDocument", [&] {
        QString document = QString::number(docId);
        bool flag = false;
        Q_EMIT RequestOpenDocument(document, flag);
    });
}

void KalorvaneCC1::NutrientBtn_NutrientChanged()
{
    Handle("NutrientBtn_NutrientChanged", [this] {
        mUi.FoodItemsGrid->Setnutrient(mUi.NutrientBtn->NutrientId());
        Resize();
    });
}

void KalorvaneCC1::PersonInfo_Change()
{
    Handle("PersonInfo_Change", [this] {
        RefreshInterviewCommand(false);
        SetDirty(true);
    });
}

void KalorvaneCC1::PersonInfo_DataChange()
{
    Handle("PersonInfo_DataChange", [this] {
        RefreshInterviewCommand(false);
        RefreshAnalysisPanes(true, false);
    });
}

// The analysis pane's selected nutrient and ingredient become the grid's;
// a row without either leaves the grid's as they were.
void KalorvaneCC1::Summaries_Change()
{
    Handle("Summaries_Change", [this] {
        const QString nutrientId = mUi.Summaries->NutrientId();
        if (!nutrientId.isEmpty())
            mUi.FoodItemsGrid->Setnutrient(NutrientIdFromText(nutrientId, Module()));
        const QString ingredient = mUi.Summaries->iname();
        if (!ingredient.isEmpty())
            mUi.FoodItemsGrid->HighlightIngredient(ingredient);
    });
}

void KalorvaneCC1::FolderBox_Change()
{
    Handle("FolderBox_Change", [this] {
        SetDirty(true);
        UpdateCaption();
    });
}

void KalorvaneCC1::FolderBox_Click()
{
    Handle("FolderBox_Click", [this] {
        SetDirty(true);
        UpdateCaption();
    });
}

// Any change marks the document modified and named by the user, even one
// that leaves the text as stored; the document takes the text only when it
// differs from its name in more than letter case.
void KalorvaneCC1::NameBox_Change()
{
    Handle("NameBox_Change", [this] {
        SetDirty(true);
        mIsNameChanged = -1;
        UpdateCaption();
        const QString text = mUi.NameBox->text();
        if (mUi.Doc->Doc() && text.compare(mUi.Doc->DocName(), Qt::CaseInsensitive) != 0)
            mUi.Doc->SetDocName(text);
    });
}

// The interview runs in the food-items pane, its cell in view and taking
// the keys the interviewer types.
void KalorvaneCC1::StartInterviewCmd_Click()
{
    Handle("StartInterviewCmd_Click", [this] {
        SetView(kFoodItemsPane);
        mUi.FoodItemsGrid->ShowRowsAtCursor();
    });
}

// Every document window hears the request; a window without a document,
// or with one never saved, leaves the answer to the others.
void KalorvaneCC1::mAppEvents_RequestDoc(int32_t docId, QObject*& window)
{
    Handle("mAppEvents_RequestDoc", [&] {
        const DocumentControl* host = mUi.Doc;
        if (!host->Doc())
            return;
        if (host->docid() == docId && !host->isnew())
            window = this;
    });
}

void KalorvaneCC1::UserControl_AmbientChanged(const QString& propertyName)
{
    if (propertyName.compare(QLatin1String("Font"), Qt::CaseInsensitive) == 0)
        FollowAmbientFont();
}
