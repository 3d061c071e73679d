// The documents the interviews open, and the sample's food record, shown
// pane by pane in the real document window: no text of the window is a
// placeholder left unfilled, and the analysis pane's goals view points to a
// Goals tab only where the document has one.

#include "SampleInterviewFixture.h"

#include "panes/Summaries2.h"
#include "support/PlaceholderWalk.h"

namespace FilledTexts {

using SampleInterview::SampleInterviewWindow;

struct Shown {
    const char* document;
    bool goalsTab;  // the document shows a Goals tab
};

class SampleDocumentTexts : public SampleInterviewWindow, public ::testing::WithParamInterface<Shown>
{
};

TEST_P(SampleDocumentTexts, EveryPaneShowsItsTextsFilledAndTheGoalsViewNamesOnlyATabThatIsThere)
{
    const Shown c = GetParam();
    OpenWindow();
    OpenDocument(QString::fromLatin1(c.document));
    for (int32_t pane = 0; pane < KalorvaneCC1::kPaneCount; ++pane) {
        SCOPED_TRACE(pane);
        window->SetView(pane);
        QApplication::processEvents();
        const QStringList placeholders = TestSupport::PlaceholdersShown(form.get());
        EXPECT_TRUE(placeholders.isEmpty()) << placeholders.join(QLatin1Char('\n')).toStdString();
    }
    Summaries2& analysis = *window->ui().Summaries;
    EXPECT_EQ(analysis.GoalsTab(), c.goalsTab ? QStringLiteral("Goals") : QString());
    analysis.SetView(6);
    QApplication::processEvents();
    if (analysis.IsNoNRVsMessageShown())
        EXPECT_EQ(analysis.NoNRVsMessageText().contains(QStringLiteral("click the Goals tab")), c.goalsTab)
            << analysis.NoNRVsMessageText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sample, SampleDocumentTexts,
                         ::testing::Values(Shown{"24 hour recall", false}, Shown{"Usual diet", false},
                                           Shown{"Day of eating", true}),
                         [](const ::testing::TestParamInfo<Shown>& info) {
                             QString name = QString::fromLatin1(info.param.document);
                             name.remove(QLatin1Char(' '));
                             return name.toStdString();
                         });

}  // namespace FilledTexts
