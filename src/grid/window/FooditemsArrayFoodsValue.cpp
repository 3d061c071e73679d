// The rows and the document: they live in the open document of the bound
// host and reach the stored document through its Foods value.

#include "grid/window/FooditemsArray.h"

#include "controls/DocumentControl.h"
#include "core/VariantArray.h"
#include "docmodel/DocumentClass.h"

void FooditemsArray::BindRowsToDocument(DocumentControl& host)
{
    BindDocumentHost(&host);
    mItems->Bind(host.Doc() ? &host.Doc()->Open() : nullptr);
}

void FooditemsArray::StoreRowsInto(DocumentControl& host) const
{
    DocumentClass* doc = host.Doc();
    if (doc && &doc->Open() == &mItems->Store()) {
        doc->Open().StoreRows();
        return;
    }
    // Rows shown from a store of the window's own (a host whose document
    // came after the rows were loaded): the document takes them as they stand.
    const QStringList foods = mItems->FoodsValue();
    host.SetDataProperty(QStringLiteral("Foods"),
                         QVariant::fromValue(VariantArray(VariantKind::Text, 0, QVariantList(foods.begin(), foods.end()))));
    if (doc)
        doc->Open().SetFoodsValue(foods);
}
