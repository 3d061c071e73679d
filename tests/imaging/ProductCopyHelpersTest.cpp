// The products manager's copies of a record's text into a document's value
// and into a second record: only a text that is there and differs (case
// ignored) is copied, and only then is the change reported.

#include "ProductsProjectFixture.h"
#include "db/MyFields.h"
#include "docmodel/DocumentClass.h"

#include <gtest/gtest.h>

namespace {

class ProductCopyHelpersTest : public ImagingTest::ProductsProjectFixture {
protected:
    void SetUp() override
    {
        ProductsProjectFixture::SetUp();
        Product(1, QVariant());
        Product(2, QVariant());
        db->Execute(QStringLiteral("UPDATE Products SET BrandName='Zorbel', Note='', Ingredients='wheat flour' WHERE Id=1"));
        db->Execute(QStringLiteral("UPDATE Products SET BrandName='zorbel', Note='kept', Ingredients='oats' WHERE Id=2"));
        source = db->OpenRecordset(QStringLiteral("SELECT * FROM Products WHERE Id=1"), DAOConst::dbOpenDynaset, false);
    }
    void TearDown() override
    {
        source->CloseRS();
        ProductsProjectFixture::TearDown();
    }
    std::shared_ptr<MyRecordset> source;
};

TEST_F(ProductCopyHelpersTest, IntoADocumentsValue)
{
    DocumentClass document;
    document.SetDataProperty(QStringLiteral("Brand"), QStringLiteral("ZORBEL"));
    const struct {
        const char* field;
        const char* value;
        const char* after;  // nullptr: Null
        bool changed;
    } cases[] = {
        {"BrandName", "Brand", "ZORBEL", false},              // the same text in another case
        {"Note", "Note", nullptr, false},                      // nothing to copy
        {"Ingredients", "Ingredients", "wheat flour", true},  // a value not written before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        bool changed = false;
        ProductsManager::CopyTextToDocument(*source, QString::fromLatin1(c.field), document,
                                            QString::fromLatin1(c.value), changed);
        EXPECT_EQ(changed, c.changed);
        const QVariant after = document.DataProperty(QString::fromLatin1(c.value));
        EXPECT_EQ(after.isNull() ? QString() : after.toString(), QString::fromLatin1(c.after ? c.after : ""));
    }
}

TEST_F(ProductCopyHelpersTest, IntoAFieldOfASecondRecord)
{
    const auto target = db->OpenRecordset(QStringLiteral("SELECT * FROM Products WHERE Id=2"), DAOConst::dbOpenDynaset, false);
    target->Edit();
    bool changed = false;
    for (const char* field : {"BrandName", "Note"})
        ProductsManager::CopyTextToField(*source, QString::fromLatin1(field), *target, QString::fromLatin1(field), changed);
    EXPECT_FALSE(changed);
    ProductsManager::CopyTextToField(*source, QStringLiteral("Ingredients"), *target, QStringLiteral("Ingredients"), changed);
    EXPECT_TRUE(changed);
    target->Update();
    target->CloseRS();
    EXPECT_EQ(Rows(QStringLiteral("SELECT BrandName, Note, Ingredients FROM Products WHERE Id=2")),
              QStringList{QStringLiteral("zorbel|kept|wheat flour")});
}

}  // namespace
