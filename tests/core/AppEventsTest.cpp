#include "core/AppEvents.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TEST(AppEventsTest, EachCallRaisesItsEventToEveryListener)
{
    AppEvents& events = AppEvents::Instance();
    EXPECT_EQ(&AppEvents::Instance(), &events) << "one hub for the whole run";
    QSignalSpy documents(&events, &AppEvents::DocumentChanged);
    QSignalSpy folders(&events, &AppEvents::FolderChanged);
    QSignalSpy status(&events, &AppEvents::StatusMsg);
    QSignalSpy secondListener(&events, &AppEvents::DocumentChanged);

    events.AdviseDocumentChanged(42);
    events.AdviseFolderChanged(-1);
    events.SetStatusMsg(QStringLiteral("Opening database"));

    ASSERT_EQ(documents.count(), 1);
    EXPECT_EQ(documents.at(0).at(0).value<int32_t>(), 42);
    EXPECT_EQ(secondListener.count(), 1);
    ASSERT_EQ(folders.count(), 1);
    EXPECT_EQ(folders.at(0).at(0).value<int32_t>(), -1);
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("Opening database"));
}

}  // namespace
