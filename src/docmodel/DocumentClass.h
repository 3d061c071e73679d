#pragma once
// One document of the open food database.
//
// The document asks whoever holds it for the work only its window can do:
// the quantity search runs in the food-items grid, so FindQty raises
// RequestFindQty to the document's host. The arguments are references that
// the handler fills in, so a handler must be connected directly (the default
// connection within the user-interface thread); a queued connection cannot
// carry them.

#include <QObject>

#include <cstdint>

class DBCC;

class DocumentClass : public QObject
{
    Q_OBJECT
public:
    explicit DocumentClass(QObject* parent = nullptr);
    ~DocumentClass() override;

    // ---- The database the document is bound to -------------------------------
    // The database control the document is bound to; null until SetDB gives
    // one. The control belongs to the form that holds the document and
    // outlives it.
    DBCC* DB() const { return m_dbcc; }
    void SetDB(DBCC* db);

    // ---- Requests to the host -------------------------------------------------
    // Asks the host for the quantity of the ingredient in row IngredRowNum
    // that makes nutrient nutid reach NutVal. success starts False; what the
    // handler writes into the arguments reaches the caller. A host that does
    // not answer the request is a fault of the program ("DOC837484737").
    void FindQty(int32_t& nutid, float& NutVal, int32_t& IngredRowNum, bool& success);

Q_SIGNALS:
    // The handler searches, sets success, and sets IsProcessed True.
    void RequestFindQty(int32_t& nutid, float& NutVal, int32_t& IngredRowNum, bool& success, bool& IsProcessed);

private:
    DBCC* m_dbcc = nullptr;
};
