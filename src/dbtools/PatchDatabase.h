#pragma once
// A maintenance tool for a food database whose links have come apart:
// PatchDatabaseTables puts documents without a folder into "Recovered
// Documents", recreates folders that documents name but that are gone, ties
// documents without a template to a template, and turns food items that
// name a food without pointing to a document into links to food documents
// of the Ingredients folder. FindTerms rebuilds the word counts of the
// Ingredients folder's document names in the Terms table, inside one
// transaction, so a failure keeps the old terms.

#include <QString>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class DBClass;

class PatchDatabase {
public:
    static const QString kModule;
    static const QString kRecoveredFolder;
    static const QString kIngredientsFolder;
    static const QString kFoodTemplate;
    // Food-item rows written between commits.
    static constexpr int32_t kFoodRowsPerCommit = 200;

    // Both flags are cleared and stay so; an error goes to the central
    // handler, after rolling back what the food-item step had not committed.
    void PatchDatabaseTables(const std::shared_ptr<DBClass>& db, int32_t templateId, bool& isFatalError,
                             bool& isNonFatalError);
    void FindTerms(DBClass& db);

    // The words of the names (blanks and commas separate them), lower case,
    // in order of first appearance, each with how often it appears.
    static std::vector<std::pair<QString, int32_t>> CountTerms(const QStringList& names);

private:
    void RecoverDocumentsWithoutFolder(DBClass& db);
    void RecreateMissingFolders(DBClass& db);
    void TieDocumentsToTemplate(DBClass& db, int32_t templateId);
    void LinkFoodItemsToDocuments(const std::shared_ptr<DBClass>& db);
};
