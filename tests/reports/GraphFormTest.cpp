// The graph window as the main window uses it: a tool window it owns, which
// names the document it shows and tells its owner once when it closes.

#include "reports/GraphForm.h"

#include "documents/KalorvaneCC1.h"
#include "support/TestEnvironment.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(GraphForm, ItNamesTheDocumentItShowsAndSaysGraphsAreNotAvailableYet)
{
    QWidget owner;
    KalorvaneCC1 doc;
    auto* graphs = new GraphForm(&doc, &owner);
    EXPECT_EQ(graphs->windowTitle(), QStringLiteral("Graphs"));
    EXPECT_EQ(graphs->objectName(), QStringLiteral("GraphForm"));
    EXPECT_TRUE(graphs->isWindow());
    EXPECT_EQ(graphs->parentWidget(), &owner);

    graphs->Refresh2();
    EXPECT_EQ(graphs->Notice(), QStringLiteral("Graphs are not available yet.")) << "no document open";

    GraphForm alone(nullptr, &owner);
    alone.Refresh2();
    EXPECT_EQ(alone.Notice(), QStringLiteral("Graphs are not available yet.")) << "no document window";
}

TEST(GraphForm, ClosingItTellsTheOwnerOnceAndUnloadsIt)
{
    QWidget owner;
    QPointer<GraphForm> graphs = new GraphForm(nullptr, &owner);
    QSignalSpy unloaded(graphs.data(), &CompanionWindow::Unloaded);
    graphs->show();
    TestSupport::SaveScreenshot(graphs, QStringLiteral("GraphFormSeed"));
    EXPECT_TRUE(graphs->close());
    graphs->close();
    EXPECT_EQ(unloaded.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(graphs.isNull()) << "a closed window is gone; the next use makes a new one";
}

}  // namespace
