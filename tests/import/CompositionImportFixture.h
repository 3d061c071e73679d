#pragma once
// A food database holding only the templates, whose household measures are
// "cup" (a volume) and "g" (a weight), for the tests of the composition-table
// importers; and small release folders in the USDA's ASCII format.

#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "import/CompositionImportFrm.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/OpenFoodDatabaseTest.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QUuid>

namespace ImportTestSupport {

// The household measures the target enables.
constexpr int32_t kCupMeasure = 1;
constexpr int32_t kGramMeasure = 5;

// The release the build's sample database is made from.
inline const QString kSampleRelease = QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample/FOOD_DES.txt");

// A source database at name + ".sqlite" made by the statements given.
inline QString SourceWith(const QString& name, const QStringList& statements)
{
    const QString path = TestSupport::TempFolder() + QLatin1Char('/') + name + QStringLiteral(".sqlite");
    QFile::remove(path);
    DAODBEngine::CreateDatabase(path);
    const auto source = DAODBEngine::OpenDatabase(path);
    for (const QString& statement : statements)
        source->Execute(statement);
    source->CloseDB();
    return path;
}

// The NUTTAB 2010 release's tables, with their blanks.
inline const QStringList kNuttab2010Tables{
    QStringLiteral("CREATE TABLE FoodFile (FoodID TEXT(8), Name TEXT(255), Derivation TEXT(255), Description "
                   "TEXT(255), [Scientific Name] TEXT(255), [Sampling Details] TEXT(255))"),
    QStringLiteral("CREATE TABLE NutrientFileAllFoods ([Food ID] TEXT(8), [Nutrient ID] TEXT(20), [Value] DOUBLE)"),
    QStringLiteral("CREATE TABLE Nuttab2010Nutrients (NuttabNutrientID TEXT(20), ConvFactor DOUBLE)"),
    QStringLiteral("CREATE TABLE RecipeFile ([Food ID] TEXT(8), [Ingredient ID] TEXT(8), [Ingredient Weight (G)] "
                   "DOUBLE, [Retention Factor] LONG, [Total Weight Change (%)] DOUBLE)"),
    QStringLiteral("CREATE TABLE matchingfile ([Nuttab 2010] TEXT(8), [Nuttab 2006] TEXT(8))"),
};

// The source database at path, opened read-only as the import opens it.
inline std::shared_ptr<MyDatabase> OpenSource(const QString& path)
{
    return DAODBEngine::OpenDatabase(path, false, true);
}

// A copy of the food database template whose enabled household measures
// are only kCupMeasure and kGramMeasure, under name in a folder of its own.
inline QString ImportTarget(const QString& name)
{
    return TestSupport::CopyFoodDatabaseTemplate(4, name, [](MyDatabase& d) {
            d.Execute(QStringLiteral("DELETE FROM EnabledMeasures"));
            for (const int32_t id : {kCupMeasure, kGramMeasure})
                d.Execute(QStringLiteral("INSERT INTO EnabledMeasures (Measure, Enabled) VALUES (?, True)"),
                          QVariantList{id});
        });
}

class CompositionImportFixture : public TestSupport::OpenFoodDatabaseTest
{
protected:
    void SetUp() override
    {
        OpenFoodDatabaseTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenCopy(ImportTarget(QStringLiteral("import"))));
    }

    // The first value of a query on the target; Null when it has no row.
    QVariant Scalar(const QString& sql, const QVariantList& values = {}) const
    {
        const auto rs = db->DB()->OpenRecordset(sql, 4, false, values);
        const QVariant value = rs->IsEOF() ? QVariant() : rs->FieldValue(0);
        rs->CloseRS();
        return value;
    }
    int Count(const QString& sql, const QVariantList& values = {}) const { return Scalar(sql, values).toInt(); }
    // The rows of a one-column query, as texts.
    QStringList Column(const QString& sql, const QVariantList& values = {}) const
    {
        QStringList texts;
        const auto rs = db->DB()->OpenRecordset(sql, 4, false, values);
        for (; !rs->IsEOF(); rs->MoveNext())
            texts << rs->FieldValue(0).toString();
        rs->CloseRS();
        return texts;
    }
    int32_t FolderId(const QString& name) const { return db->FolderIdFromName(name); }
    int InFolder(const QString& name) const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM Documents WHERE FolderID=?"), {FolderId(name)});
    }

    // The last message's text (or the first's) on one line, its breaks and
    // wraps as one blank.
    QString Shown(bool first = false) const
    {
        const QString text = first ? messages.Messages().front().text : messages.Last().text;
        return TestSupport::Unwrapped(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    }

    // Presses Cancel in the window at that row of the step with that label.
    static void CancelAt(CompositionImportFrm& window, const QString& label, int32_t row)
    {
        window.SetRowObserver([&window, label, row](const QString& step, int32_t at) {
            if (step == label && at == row)
                QTest::mouseClick(window.CancelCmd(), Qt::LeftButton);
        });
    }

    ScriptedMessages messages;
};

// A release folder in the ASCII format: each line's fields as given, padded
// with empty fields to the table's count, texts in "~", CR LF.
class AsciiRelease
{
public:
    AsciiRelease() : m_folder(TestSupport::TempFolder() + QStringLiteral("/release-") +
                              QUuid::createUuid().toString(QUuid::Id128).left(8))
    {
        QDir().mkpath(m_folder);
    }
    // fields: texts go in "~" unless they begin with "#" (a number, written bare).
    void Write(const QString& file, int fieldCount, const QList<QStringList>& rows) const
    {
        QByteArray bytes;
        for (const QStringList& row : rows) {
            QStringList fields;
            for (const QString& field : row)
                fields << (field.startsWith(QLatin1Char('#')) ? field.mid(1) : QLatin1Char('~') + field + QLatin1Char('~'));
            while (fields.size() < fieldCount)
                fields << QString();
            bytes += fields.join(QLatin1Char('^')).toLatin1() + "\r\n";
        }
        QFile out(m_folder + QLatin1Char('/') + file);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
    }
    // FD_GROUP, FOOD_DES, NUT_DATA and WEIGHT at once, with the release's
    // own nutrient definitions (NUTR_DEF, the sample's).
    void WriteAll(const QList<QStringList>& groups, const QList<QStringList>& foods, const QList<QStringList>& values,
                  const QList<QStringList>& weights) const
    {
        QFile::remove(m_folder + QStringLiteral("/NUTR_DEF.txt"));
        QFile::copy(QStringLiteral(KV_SOURCE_DIR "/resources/sr28-sample/NUTR_DEF.txt"),
                    m_folder + QStringLiteral("/NUTR_DEF.txt"));
        Write(QStringLiteral("FD_GROUP.txt"), 2, groups);
        Write(QStringLiteral("FOOD_DES.txt"), 14, foods);
        Write(QStringLiteral("NUT_DATA.txt"), 18, values);
        Write(QStringLiteral("WEIGHT.txt"), 7, weights);
    }
    QString FoodDes() const { return m_folder + QStringLiteral("/FOOD_DES.txt"); }
    QString Folder() const { return m_folder; }

private:
    QString m_folder;
};

}  // namespace ImportTestSupport
