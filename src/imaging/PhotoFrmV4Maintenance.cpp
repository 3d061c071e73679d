// The administrator's maintenance commands of the tools frame.

#include "imaging/PhotoFrmV4.h"

#include "core/GlobalX.h"
#include "imaging/ProductsManager.h"

void PhotoFrmV4::RunProductsUpdate()
{
    if (RefuseProjectWriting(QStringLiteral("Update Products Database")))
        return;
    {
        ProductsManager manager;
        manager.Init(m_projectDb);
        manager.UpdateProductsDatabase();
    }
    // Declining leaves the products update above in place and skips just the Shelfscan pass and
    // the refresh.
    if (!GlobalX::AskQuestion(QStringLiteral("Update Shelfscan Traffic Lights and Nutrient Profile Scores?")))
        return;
    ProductsManager manager;
    manager.Init(m_projectDb);
    manager.UpdateProductsShelfscanData();
    // The panel still shows the score read when its product was loaded, so the record is read
    // again.
    RefreshShownScore();
}
