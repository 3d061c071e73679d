#pragma once
// Survey databases for the post-processing tests: copies of the food
// database template named as the study kinds are ("Vollarn recalls.kvb",
// "pastrel24-test.kvb"), with the interviews' GUID column, opened with
// extended features on; recall documents added row by row.

#include "controls/ProgressBarEx.h"
#include "core/Switches.h"
#include "data/DBClass.h"
#include "db/MyDatabase.h"
#include "db/MyFields.h"
#include "db/MyRecordset.h"
#include "nutrition/NutrientDefinitions.h"
#include "support/FoodDatabaseTemplates.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace StudyTest {

// One document row.
struct Recall {
    int32_t id;
    QString name;
    int32_t folder = 5;
    int32_t docType = 2;
    QVariant sourceId{};
    QVariant sourceId2{};
    QVariant user{};
    QVariant created{};
    QVariant dob{};
    QVariant guid{};
};

inline void AddRecall(MyDatabase& d, const Recall& r)
{
    d.Execute(QStringLiteral("INSERT INTO Documents (ID, Name, FolderID, DocType, SourceID, SourceID2, UserName, "
                             "DateCreated, DOB, DocGUID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              {r.id, r.name, r.folder, r.docType, r.sourceId, r.sourceId2, r.user, r.created, r.dob, r.guid});
}

inline QDateTime At(int y, int m, int d, int hour = 10)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 0));
}

class StudyDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        NutrientDefinitions::SetPath(QStringLiteral(KV_BINARY_DIR "/nutrients.mdb"));
        SwitchSet switches;
        switches.extendedFeatures = true;
        SwitchFlags::Set(switches);
    }
    void TearDown() override
    {
        if (db)
            db->CloseDB();
        db.reset();
        SwitchFlags::Set(SwitchSet());
        NutrientDefinitions::SetPath(QString());
        TestSupport::ResetRuntime();
    }

    // A template copy named fileName in a folder of its own (or in folder,
    // when given) with the GUID column and whatever fill adds; closed.
    static QString MakeDatabase(const QString& fileName, const std::function<void(MyDatabase&)>& fill,
                                const QString& folder = QString())
    {
        const auto withGuid = [&fill](MyDatabase& d) {
            // A study's templates are the ones its test gives it.
            TestSupport::RemoveDietTemplates(d);
            d.Execute(QStringLiteral("ALTER TABLE Documents ADD COLUMN DocGUID TEXT(50)"));
            if (fill)
                fill(d);
        };
        if (folder.isEmpty())
            return TestSupport::CopyFoodDatabaseTemplate(4, QStringLiteral("interview"), withGuid, fileName);
        const QString path = folder + QLatin1Char('/') + fileName;
        if (!QFile::copy(TestSupport::FoodDatabaseTemplatePath(4), path))
            return QString();
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        auto d = DAODBEngine::OpenDatabase(path, false, false, false, true, true);
        withGuid(*d);
        d->CloseDB();
        return path;
    }

    void Open(const QString& path)
    {
        db = std::make_shared<DBClass>();
        ASSERT_TRUE(db->OpenDB2(path)) << path.toStdString();
    }

    // The first column of the first row, as text ("" for Null or no row).
    QString Text(const QString& sql)
    {
        const auto rs = db->DB()->OpenRecordset(sql, DAOConst::dbOpenSnapshot);
        const QString text = rs->IsEOF() ? QString() : rs->Fields().Item(0).value().toString();
        rs->CloseRS();
        return text;
    }
    int Count(const QString& sql) { return Text(sql).toInt(); }

    ScriptedMessages messages;
    ProgressBarEx progress;
    std::shared_ptr<DBClass> db;
};

}  // namespace StudyTest
