// The document's quantity-search request to its host: what the host writes
// reaches the caller, and a host that does not answer is a program fault.

#include "core/FatalAssertion.h"
#include "docmodel/DocumentClass.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// The document here has no database. FindQty reaches its host through the RequestFindQty signal,
// and a lambda connected to that signal plays the host.
class DocumentClassFindQtyTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSupport::ResetRuntime(); }
    DocumentClass doc;
};

// In each case callerSuccess is the opposite of expected, so a FindQty that left the caller's flag
// untouched would fail.
struct HostAnswer {
    const char* name;
    bool callerSuccess;  // what the caller's flag held before the call
    bool hostSets;       // whether the host writes success at all
    bool hostSuccess;
    bool expected;
};

TEST_F(DocumentClassFindQtyTest, TheHostsAnswerReachesTheCaller)
{
    // In the last case hostSets is false, so its hostSuccess is never used.
    const HostAnswer cases[] = {
        {"found", false, true, true, true},
        {"not found", true, true, false, false},
        {"a host that leaves success alone reports failure", true, false, false, false},
    };
    for (const HostAnswer& c : cases) {
        SCOPED_TRACE(c.name);
        // These starting values are ones the checks below refuse, so the test also fails if the
        // signal never reaches the lambda.
        int32_t seenNut = -1;
        float seenTarget = -1;
        int32_t seenRow = -1;
        bool successOnEntry = true;
        // The signal passes references and the lambda is called directly, so what it writes is in
        // place when FindQty goes on.
        const auto connection = QObject::connect(
            &doc, &DocumentClass::RequestFindQty,
            [&](int32_t& nutid, float& NutVal, int32_t& IngredRowNum, bool& success, bool& IsProcessed) {
                seenNut = nutid;
                seenTarget = NutVal;
                seenRow = IngredRowNum;
                successOnEntry = success;
                EXPECT_FALSE(IsProcessed);
                if (c.hostSets)
                    success = c.hostSuccess;
                IngredRowNum = 7;  // the host chose the ingredient it changed
                // Without this, FindQty would fail its assertion, as the next test shows.
                IsProcessed = true;
            });
        int32_t nutid = 4;
        float target = 12.5f;
        int32_t row = 0;
        bool success = c.callerSuccess;
        doc.FindQty(nutid, target, row, success);
        // The lambda refers to variables of this pass while doc lives on; left connected, it would
        // run again in the next case with those variables gone.
        QObject::disconnect(connection);

        EXPECT_EQ(seenNut, 4);
        EXPECT_FLOAT_EQ(seenTarget, 12.5f);
        EXPECT_EQ(seenRow, 0);
        // FindQty clears success before asking, even when the caller passed true. That is why a
        // host that leaves it alone reports failure.
        EXPECT_FALSE(successOnEntry);
        EXPECT_EQ(success, c.expected);
        EXPECT_EQ(row, 7);
    }
}

TEST_F(DocumentClassFindQtyTest, AHostThatDoesNotAnswerFailsTheAssertion)
{
    // Each call makes fresh arguments, so the same search can run once without a host and once
    // with one.
    const auto search = [this] {
        int32_t nutid = 4;
        float target = 1;
        int32_t row = 0;
        bool success = false;
        doc.FindQty(nutid, target, row, success);
    };
    SCOPED_TRACE("no host at all");
    EXPECT_EQ(TestSupport::FailedAssertionTag(search), QStringLiteral("DOC837484737"));

    // Setting success is not enough: IsProcessed stays false, so the result is the same tag as
    // with no host.
    QObject::connect(&doc, &DocumentClass::RequestFindQty,
                     [](int32_t&, float&, int32_t&, bool& success, bool&) { success = true; });
    SCOPED_TRACE("a host that searched but did not say it handled the request");
    EXPECT_EQ(TestSupport::FailedAssertionTag(search), QStringLiteral("DOC837484737"));
}

}  // namespace
