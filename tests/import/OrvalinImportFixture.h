#pragma once
// The food database of the Orvalin import tests: the composition importers'
// templates with a "Food Record" template beside them.

#include "CompositionImportFixture.h"
#include "OrvalinFileBuilder.h"

namespace OrvalinTestSupport {

constexpr int32_t kTemplatesFolder = 3;
constexpr int32_t kFoodTemplate = 1;
constexpr int32_t kRecipeTemplate = 2;
constexpr int32_t kFoodRecordTemplate = 20;

class OrvalinImportFixture : public ImportTestSupport::CompositionImportFixture
{
protected:
    void SetUp() override
    {
        CompositionImportFixture::SetUp();
        // The fixture's own templates of diet documents stand for the shipped ones.
        TestSupport::RemoveDietTemplates(*db->DB());
        AddTemplate(kFoodRecordTemplate, QStringLiteral("Food Record"));
    }
    // A template document of the templates folder.
    void AddTemplate(int32_t id, const QString& name)
    {
        db->DB()->Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType) VALUES (?, ?, ?, 2)"),
                          {id, name, kTemplatesFolder});
    }
};

}  // namespace OrvalinTestSupport
