// A save the database refuses, met in the main window as a user meets it: a
// meal typed into the sample's "Day of eating" (on a copy saved in before,
// its UpdateID not 0) and Ctrl+S. The failure is told once the save has
// rolled back, while another program finds the file free and holding the
// record as it was; the record stays in the window, unsaved.

#include "shell/GridEntryFixture.h"

#include "support/SqliteCli.h"

#include <sqlite3.h>

namespace {

using M = FoodItemsModel;

class FailedSaveByKeysTest : public GridEntryFixture
{
protected:
    void SetUp() override
    {
        GridEntryFixture::SetUp();
        if (HasFatalFailure())
            return;
        window.reset();
        // The database refuses any row of the meal Supper.
        ASSERT_EQ(TestSupport::SqliteCliChange(
                      sample, QStringLiteral("UPDATE Properties SET UpdateID=12345; "
                                             "CREATE TRIGGER RefuseSupper BEFORE INSERT ON DocFoods "
                                             "WHEN NEW.Meal = 'Supper' BEGIN SELECT RAISE(ABORT, 'refused'); END;")),
                  QString());
        record = ShowWithDocumentOpen(QStringLiteral("Day of eating"));
        ASSERT_NE(record, -1);
    }
    QString RowsSql() const
    {
        return QStringLiteral("SELECT count(*) || '|' || sum(Meal = 'Supper') FROM DocFoods WHERE Id = %1").arg(record);
    }
    QString StoredRows() const { return TestSupport::SqliteCli(sample, RowsSql()); }
    // The same, read by a connection of another program's at the moment it
    // is asked, without waiting for a lock and without running the
    // window's events (the box's own loop is not the test's to run).
    QString StoredRowsNow() const
    {
        sqlite3* other = nullptr;
        QString result = QStringLiteral("<not read>");
        if (sqlite3_open_v2(sample.toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(other, RowsSql().toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            else
                result = QStringLiteral("<") + QString::fromUtf8(sqlite3_errmsg(other)) + QLatin1Char('>');
            sqlite3_finalize(statement);
        }
        sqlite3_close(other);
        return result;
    }

    int32_t record = -1;
};

TEST_F(FailedSaveByKeysTest, CtrlSTheDatabaseRefusesIsToldAfterTheRollbackAndTheRecordStaysUnsaved)
{
    const QString before = StoredRows();
    ASSERT_TRUE(before.endsWith(QStringLiteral("|0"))) << before.toStdString();
    int32_t heading = Items().Items().RowCount() - 1;
    while (heading > 1 && FreeRow(heading - 1) == heading - 1)
        --heading;
    ClickCell(heading, M::kMealCol);
    for (const QChar c : QStringLiteral("Supper"))
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_TRUE(Doc().Dirty());

    QString rowsWhenTold;
    messages.onShow = [&](const ScriptedMessages::Shown&) { rowsWhenTold = StoredRowsNow(); };
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    messages.onShow = nullptr;

    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().mainInstruction),
              QStringLiteral("The document Day of eating could not be saved. The database is unchanged."));
    EXPECT_EQ(rowsWhenTold, before);
    EXPECT_EQ(StoredRows(), before);
    EXPECT_TRUE(Doc().Dirty()) << "the meal typed stays, unsaved";
    bool supperShown = false;
    for (int32_t row = 1; row < Items().Items().RowCount(); ++row)
        supperShown = supperShown || Items().Items().Meal(row) == QLatin1String("Supper");
    EXPECT_TRUE(supperShown) << "the heading typed is still in the grid";
}

}  // namespace
