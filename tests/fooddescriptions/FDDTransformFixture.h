#pragma once
// A food description database opened as the transforms' working database,
// and the error a transform raises.

#include "FDDFixture.h"

#include "core/KvError.h"
#include "fooddescriptions/FDDTransformFunctionsClass.h"

namespace FDDTest {

class FDDTransformTest : public FDDDatabaseTest {
protected:
    void TearDown() override
    {
        fdd.CloseWorkingDatabase();
        db.reset();
        FDDDatabaseTest::TearDown();
    }
    // The database with what fill adds, opened by the transforms object;
    // db is the same database.
    void OpenFDD(const std::function<void(MyDatabase&)>& fill)
    {
        path = MakeFDD(QStringLiteral("fdd.mdb"), fill);
        ASSERT_FALSE(path.isEmpty());
        fdd.OpenWorkingDatabase(path);
        db = fdd.WorkingDatabase();
    }
    void OpenFDDWith(const QStringList& names)
    {
        OpenFDD([&names](MyDatabase& d) { AddDocs(d, names); });
    }
    // The error the call raises; an empty description when it raises none.
    static Err::Info ErrorOf(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const KvError& e) {
            return {e.Number(), e.Source(), e.Description()};
        }
        return {};
    }

    FDDTransformFunctionsClass fdd;
    QString path;
};

}  // namespace FDDTest
