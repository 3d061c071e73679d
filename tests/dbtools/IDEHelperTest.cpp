// The developers' template fix: only under the development environment,
// and only when asked.

#include "dbtools/IDEHelper.h"

#include "core/GlobalX.h"
#include "core/Switches.h"
#include "support/ScriptedMessages.h"
#include "support/QStringPrinting.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(IDEHelperTest, OutsideTheDevelopmentEnvironmentTheTemplatesAreLeftAlone)
{
    TestSupport::ResetRuntime();
    ScriptedMessages messages;
    // A default switch set stands for a run without -ide.
    SwitchFlags::Set(SwitchSet());
    IDEHelper::UpgradeDatabaseTemplates();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("The database templates are fixed only when the program runs "
                                                   "under the development environment (-ide)."));
}

TEST(IDEHelperTest, UnderTheDevelopmentEnvironmentItAsksFirst)
{
    TestSupport::ResetRuntime();
    ScriptedMessages messages;
    SwitchSet switches;
    switches.ide = true;
    SwitchFlags::Set(switches);
    // The answer is queued before the call, since the question is put while the call runs. With
    // No, the question stays the only message, hence the count of one.
    messages.Answer(GlobalX::MsgResult::No);
    IDEHelper::UpgradeDatabaseTemplates();
    ASSERT_EQ(messages.Count(), 1);
    EXPECT_EQ(TestSupport::Unwrapped(messages.Last().text), QStringLiteral("FIX DB TEMPLATES."));
    // The switches are shared by the whole process, so they go back to the default before the next
    // test.
    SwitchFlags::Set(SwitchSet());
}

}  // namespace
