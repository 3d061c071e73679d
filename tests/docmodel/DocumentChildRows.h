#pragma once
// A database with the template 57 "Cake" and the document 700 "Pie" based
// on it in folder 10, opened; for the tests of a document's child rows.

#include "DocumentDatabase.h"
#include "core/DebugMod.h"
#include "core/VariantArray.h"

#include <QFile>

namespace DocModelTest {

class DocumentChildRowsTest : public DocumentDatabaseTest
{
protected:
    static constexpr int32_t kTemplate = 57;
    static constexpr int32_t kDocument = 700;

    void SetUp() override
    {
        DocumentDatabaseTest::SetUp();
        Open(3, [](MyDatabase& d) {
            d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, BasedOnTemplateID, DocType, Icon) "
                                     "VALUES (57, 'Cake', 3, 57, 3, 4)"));
        });
        AddDocument(kDocument, QStringLiteral("Pie"), 10, kTemplate);
        ASSERT_TRUE(OpenDoc(kDocument));
    }

    // Opens the document again and answers the value.
    QVariant Reopened(const char16_t* name, int32_t id = kDocument)
    {
        EXPECT_TRUE(OpenDoc(id));
        return doc.DataProperty(name);
    }

    // The log starts empty; warnings are written whether or not logging is on.
    static void StartLog() { DebugMod::WriteLog(QStringLiteral("START"), true, true); }
    static QString LogText()
    {
        QFile log(DebugMod::LogFilePath());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    static VariantArray Array(int kind, const QVariantList& items) { return VariantArray(kind, 0, items); }
    static QVariant Value(const VariantArray& array) { return QVariant::fromValue(array); }
    // Element index of an array value.
    static QVariant At(const QVariant& value, int32_t index) { return value.value<VariantArray>().At(index); }
};

}  // namespace DocModelTest
