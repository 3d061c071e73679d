#pragma once
// Opens documents for the food database's own work (a food's measures,
// placeholder recipes) with the document model: the database declares what
// it needs of a document, this layer answers with a DocumentClass. Start-up
// registers it once.

namespace StoredDocumentOpener {

void Register();

}  // namespace StoredDocumentOpener
