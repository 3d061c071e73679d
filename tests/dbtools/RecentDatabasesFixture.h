#pragma once
// What the tests of the recent-database lists share: settings of their own
// and a way to write an entry of the recent list.

#include "core/Win32API.h"
#include "dbtools/RecentDatabasesCommandList.h"
#include "support/TempSettings.h"
#include "support/TestEnvironment.h"

namespace RecentDatabasesTestSupport {

class RecentDatabasesTest : public ::testing::Test {
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    void TearDown() override { TestSupport::ResetRuntime(); }

    // Entry n of the list (1 the most recent).
    static void SetEntry(int n, const QString& text)
    {
        Win32API::SaveSetting(RecentDatabasesCommandList::kSection,
                              QStringLiteral("File%1").arg(n, 2, 10, QLatin1Char('0')), text);
    }

    TestSupport::TempSettings settings;
};

}  // namespace RecentDatabasesTestSupport
