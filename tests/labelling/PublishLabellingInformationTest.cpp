// The labelling publisher as the food database's upgrade report uses it.

#include "labelling/PublishLabellingInformation.h"

#include <gtest/gtest.h>

#include <QTextStream>

namespace {

struct Bar : DBClass::ProgressSteps {
    void SetMax(int32_t) override {}
    void Start() override {}
    void Increment() override {}
};

TEST(PublishLabellingInformation, RegisteredItIsThePublisherTheFoodDatabaseMakes)
{
    PublishLabellingInformation::Register();
    const std::unique_ptr<LabellingPublisher::Publisher> made = LabellingPublisher::Create();
    EXPECT_NE(dynamic_cast<PublishLabellingInformation*>(made.get()), nullptr);
    LabellingPublisher::SetFactory({});
    EXPECT_EQ(LabellingPublisher::Create(), nullptr);
}

TEST(PublishLabellingInformation, InitKeepsTheDatabaseAndTheBar)
{
    DBClass db;
    Bar bar;
    PublishLabellingInformation publisher;
    publisher.Init(db, &bar);
    EXPECT_EQ(publisher.Database(), &db);
    EXPECT_EQ(publisher.ProgressBar(), &bar);
}

// The report gets one paragraph in place of the label changes, the label
// database's name escaped as HTML text.
TEST(PublishLabellingInformation, TheRegressionReportSaysWhoComparesTheLabels)
{
    DBClass db;
    PublishLabellingInformation publisher;
    publisher.Init(db, nullptr);
    QString text;
    QTextStream stream(&text);
    publisher.GenerateRegressionReport(QStringLiteral("/data/Fish & Chips.KV3L"), stream, nullptr);
    stream.flush();
    EXPECT_EQ(text, QStringLiteral("<p>Label changes against Fish &amp; Chips.KV3L are compared by the labelling "
                                   "publisher, which this version of the program does not include.</p>\n"));
}

}  // namespace
