/*
 * Checks the hub through which parts of the program notify and question each other without knowing
 * one another. Advise calls become Qt signals that reach each connected listener with their
 * arguments. Questions are signals too, but they pass a variable by reference, which listeners may
 * fill in before the call returns. There is one hub for the whole process, so connections made by
 * a test have to end with it.
 */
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

    // The spies are read without an event loop in between, so the signals have to be delivered
    // during these calls.
    events.AdviseDocumentChanged(QStringLiteral("/data/Sample.kvb"), 42);
    events.AdviseFolderChanged(-1);
    events.SetStatusMsg(QStringLiteral("Opening database"));

    ASSERT_EQ(documents.count(), 1);
    EXPECT_EQ(documents.at(0).at(0).toString(), QStringLiteral("/data/Sample.kvb")) << "the event names its database";
    EXPECT_EQ(documents.at(0).at(1).value<int32_t>(), 42);
    EXPECT_EQ(secondListener.count(), 1);
    ASSERT_EQ(folders.count(), 1);
    // The id comes first here, while the document event carries the database path first and the id
    // second.
    EXPECT_EQ(folders.at(0).at(0).value<int32_t>(), -1);
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.at(0).at(0).toString(), QStringLiteral("Opening database"));
}

TEST(AppEventsTest, QuestionsCollectTheListenersAnswers)
{
    AppEvents& events = AppEvents::Instance();
    // This has to be asked before the connections below are made, as the hub is shared and a
    // listener could change the answer.
    EXPECT_FALSE(events.IsInterviewInProgress()) << "nobody answers: False";

    // As the context object of the connections, it ends them when it is destroyed. Without it the
    // lambdas would stay on the hub after the test, one of them with a dangling reference to
    // window.
    QObject listeners;
    QObject window;
    // The listeners before and after the one that answers leave the flag alone, which shows that a
    // silent listener does not reset an earlier True.
    QObject::connect(&events, &AppEvents::InterviewInProgressAsked, &listeners, [](bool&) {});
    QObject::connect(&events, &AppEvents::InterviewInProgressAsked, &listeners, [](bool& inProgress) { inProgress = true; });
    QObject::connect(&events, &AppEvents::InterviewInProgressAsked, &listeners, [](bool&) {});
    QObject::connect(&events, &AppEvents::RequestDoc, &listeners, [&window](int32_t docId, QObject*& doc) {
        if (docId == 7)
            doc = &window;
    });
    QObject::connect(&events, &AppEvents::RequestRecoveryDBPath, &listeners,
                     [](QString& path) { path = QStringLiteral("/data/Foods.kvb"); });

    EXPECT_TRUE(events.IsInterviewInProgress()) << "one listener in an interview is enough";
    EXPECT_EQ(events.GetDoc(7), &window);
    // No listener takes document 8, so the pointer keeps the null it started with.
    EXPECT_EQ(events.GetDoc(8), nullptr);
    QString path;
    events.GetRecoveryDBPath(path);
    EXPECT_EQ(path, QStringLiteral("/data/Foods.kvb"));
}

}  // namespace
