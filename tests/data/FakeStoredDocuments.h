#pragma once
// A stand-in for the document model: documents whose named values a test
// sets by id, opened through the food database's document opener; SaveAs
// writes a plain Documents row. Constructing one registers it; destroying it
// removes it.

#include "data/DBClass.h"
#include "data/DatabaseControls.h"
#include "data/DatabaseTools.h"
#include "db/MyDatabase.h"

#include <QHash>
#include <QStringList>

class FakeStoredDocuments
{
public:
    FakeStoredDocuments()
    {
        DatabaseTools::DocumentOpener::Set([this](DBClass& db, DatabaseControlEntry* control) {
            controls.append(control);
            return std::make_unique<Document>(*this, db);
        });
    }
    ~FakeStoredDocuments() { DatabaseTools::DocumentOpener::Set({}); }
    FakeStoredDocuments(const FakeStoredDocuments&) = delete;
    FakeStoredDocuments& operator=(const FakeStoredDocuments&) = delete;

    // The named values of each document, by id.
    QHash<int32_t, QHash<QString, QVariant>> values;
    // The control each opened document was bound through.
    QList<DatabaseControlEntry*> controls;
    // "<template id>:<name>:<folder id>" of each document saved.
    QStringList saved;
    int32_t nextId = 5000;

private:
    class Document : public DatabaseTools::StoredDocument
    {
    public:
        Document(FakeStoredDocuments& owner, DBClass& db) : m_owner(owner), m_db(db) {}
        void OpenDoc(int32_t docid, bool isnew, bool, bool& success) override
        {
            m_id = docid;
            m_isNew = isnew;
            success = true;
        }
        QVariant DataProperty(QStringView name) const override
        {
            return m_owner.values.value(m_id).value(name.toString());
        }
        void SetDocName(const QString& name) override { m_name = name; }
        void Setfolderid(int32_t id) override { m_folder = id; }
        void SaveAs(const QString& name, int32_t folderid, bool& success) override
        {
            const int32_t id = m_owner.nextId++;
            m_db.DB()->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType) "
                                              "VALUES (?, ?, ?, ?, 1)"),
                               QVariantList{id, name, folderid, m_id});
            m_owner.saved.append(QStringLiteral("%1:%2:%3").arg(m_id).arg(name).arg(folderid));
            success = m_isNew && name == m_name && folderid == m_folder;
        }

    private:
        FakeStoredDocuments& m_owner;
        DBClass& m_db;
        int32_t m_id = 0;
        bool m_isNew = false;
        QString m_name;
        int32_t m_folder = 0;
    };
};
