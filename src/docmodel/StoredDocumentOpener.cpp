#include "docmodel/StoredDocumentOpener.h"

#include "data/DatabaseControls.h"
#include "data/DatabaseTools.h"
#include "docmodel/DocumentClass.h"
#include "docmodel/DocumentDatabaseControl.h"

namespace StoredDocumentOpener {

namespace {

class StoredDocument : public DatabaseTools::StoredDocument
{
public:
    // Bound through the control when it is one documents can use, else to
    // the database itself, which the caller keeps alive while the document
    // is in use.
    StoredDocument(DBClass& db, DatabaseControlEntry* control)
    {
        if (auto* documentControl = dynamic_cast<DocumentDatabaseControl*>(control))
            m_doc.SetDB(documentControl);
        else
            m_doc.SetDB2(std::shared_ptr<DBClass>(std::shared_ptr<DBClass>(), &db));
    }
    void OpenDoc(int32_t docid, bool isnew, bool IsFullRead, bool& success) override
    {
        m_doc.OpenDoc(docid, isnew, IsFullRead, success);
    }
    QVariant DataProperty(QStringView name) const override { return m_doc.DataProperty(name); }
    void SetDocName(const QString& name) override { m_doc.SetDocName(name); }
    void Setfolderid(int32_t id) override { m_doc.Setfolderid(id); }
    void SaveAs(const QString& name, int32_t folderid, bool& success) override
    {
        m_doc.SaveAs(name, folderid, success);
    }

private:
    DocumentClass m_doc;
};

}  // namespace

void Register()
{
    DatabaseTools::DocumentOpener::Set([](DBClass& db, DatabaseControlEntry* control) {
        return std::make_unique<StoredDocument>(db, control);
    });
}

}  // namespace StoredDocumentOpener
