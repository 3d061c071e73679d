// The document window's handlers of its panes' and controls' events: most
// pass a pane's request on to the window's host as the window's own event,
// mark the document modified or hand a selection from one pane to another.
// Every handler runs through the handler guard under its control's and
// event's name.

#include "documents/KalorvaneCC1.h"

#include "controls/KvTitle.h"
#include "core/AppEvents.h"
#include "core/DebugMod.h"
#include "docmodel/DocumentClass.h"
#include "documents/DocumentControl.h"
#include "documents/FooditemsArray.h"

void KalorvaneCC1::ConnectEvents()
{
    ConnectEditMenu();

    connect(mUi.Doc, &DocumentControl::RequestAnalysis, this, &KalorvaneCC1::Doc_RequestAnalysis);
    connect(mUi.Doc, &DocumentControl::RequestFindQty, this, &KalorvaneCC1::Doc_RequestFindQty);

    FooditemsArray* grid = mUi.FoodItemsGrid;
    connect(grid, &FooditemsArray::BeforeRecalc, this, &KalorvaneCC1::FoodItemsGrid_BeforeRecalc);
    connect(grid, &FooditemsArray::RequestOpenDocument, this, [this](QString& document, bool& flag) {
        Handle("FoodItemsGrid_RequestOpenDocument", [&] { Q_EMIT RequestOpenDocument(document, flag); });
    });
    connect(grid, &FooditemsArray::RequestSaveAndClose, this,
            [this] { Handle("FoodItemsGrid_RequestSaveAndClose", [this] { Q_EMIT RequestSaveAndClose(); }); });
    connect(grid, &FooditemsArray::SelectedNutrientChanged, this, [this](int32_t& nutrientId) {
        Handle("FoodItemsGrid_SelectedNutrientChanged", [&] { Q_EMIT SelectedNutrientChanged(nutrientId); });
    });
    connect(grid, &FooditemsArray::StatusMsgChanged, this, [this](QString& message) {
        Handle("FoodItemsGrid_StatusMsgChanged", [&] { Q_EMIT StatusMessageChange(message); });
    });

    connect(mUi.Label, &KvTitle::RequestOpenDocument, this, &KalorvaneCC1::Label_RequestOpenDocument);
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

void KalorvaneCC1::Label_RequestOpenDocument(int32_t& docId)
{
    Handle("Label_RequestOpenDocument", [&] {
        QString document = QString::number(docId);
        bool flag = false;
        Q_EMIT RequestOpenDocument(document, flag);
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
