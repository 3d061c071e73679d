// The meal checklist of the diet-history interview: the answers' captions,
// which template's checklist a document shows, the weekly digits typed on
// a node, the events and colours of a check, and the first pass.

#include "PomraFixture.h"

#include "interview/CheckListNode.h"

#include <QSignalSpy>

namespace {

// Exercises a checklist node's captions and the meal checklist control built on such nodes. The
// value tables drive a bare CheckListNode through QuantifiedName and ReadCaption, and one test
// covers Copy, all without a document. The remaining tests share a fixture that puts the control
// in a window, and each calls Init with a document, or null, before it looks at the tree. Tests
// that click or type show the window after that, since their events go to the tree's widget.
// Results are read from node state and from the control's signals.
struct QuantifiedCase {
    const char* name;
    const char* frequency;
    const char* quantity;
    // An empty answer is left out together with its separator, so a quantity alone gives "Toast [2
    // slices]" with no stray comma, and no answers at all give no brackets.
    const char* expected;
};

class QuantifiedNameTest : public ::testing::TestWithParam<QuantifiedCase>
{
};

TEST_P(QuantifiedNameTest, ShowsTheAnswersInBrackets)
{
    CheckListNode node;
    node.FullName = QString::fromLatin1(GetParam().name);
    node.Fq = QString::fromLatin1(GetParam().frequency);
    node.Qty = QString::fromLatin1(GetParam().quantity);
    EXPECT_EQ(node.QuantifiedName(), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuantifiedNameTest,
    ::testing::Values(QuantifiedCase{"Toast", "", "", "Toast"},
                      QuantifiedCase{"Toast", "3 per week", "", "Toast [3 per week]"},
                      QuantifiedCase{"Toast", "3 per week", "2 slices", "Toast [3 per week, 2 slices]"},
                      QuantifiedCase{"Toast", "", "2 slices", "Toast [2 slices]"}));

// A saved caption gives back the name and answers it was made of.
struct CaptionCase {
    // Becomes the last part of the generated test's name, so it must be unique within the table
    // and hold only letters and digits.
    const char* reason;
    const char* caption;
    // The name as the checklist lists it, which tells brackets in a name from the brackets of an
    // answer: "Cake [x]" listed as "Cake [x]" has no answers, while "Cake [x] [0]" has the
    // frequency "0". Additions pass an empty name here.
    const char* listedName;
    const char* name;
    const char* fq;
    const char* qty;
};

class ReadCaptionTest : public ::testing::TestWithParam<CaptionCase>
{
};

TEST_P(ReadCaptionTest, GivesTheNameAndTheAnswers)
{
    CheckListNode node;
    // Old answers are planted first, so a caption that lacks one has to clear the field: "Toast
    // [1D]" must leave Qty empty and not "old".
    node.Fq = QStringLiteral("old");
    node.Qty = QStringLiteral("old");
    node.ReadCaption(QString::fromLatin1(GetParam().caption), QString::fromLatin1(GetParam().listedName));
    EXPECT_EQ(node.FullName, QString::fromLatin1(GetParam().name));
    EXPECT_EQ(node.Fq, QString::fromLatin1(GetParam().fq));
    EXPECT_EQ(node.Qty, QString::fromLatin1(GetParam().qty));
    // Only an answered caption can be rebuilt exactly. "with Butter" reads as the name "Butter"
    // without answers, so the "with " would be missing from the rebuilt text.
    if (!node.Fq.isEmpty() || !node.Qty.isEmpty())
        EXPECT_EQ(node.QuantifiedName(), QString::fromLatin1(GetParam().caption));
}

// A lone answer is sorted by its form: "1D" and "0" are taken as frequencies, "2 slices" as a
// quantity.
INSTANTIATE_TEST_SUITE_P(
    Captions, ReadCaptionTest,
    ::testing::Values(CaptionCase{"Both", "Toast [3W, 2 slices]", "Toast", "Toast", "3W", "2 slices"},
                      CaptionCase{"FrequencyAlone", "Toast [1D]", "Toast", "Toast", "1D", ""},
                      CaptionCase{"QuantityAlone", "Toast [2 slices]", "Toast", "Toast", "", "2 slices"},
                      CaptionCase{"Unanswered", "Toast", "Toast", "Toast", "", ""},
                      CaptionCase{"BracketsInTheListedName", "Cake [x]", "Cake [x]", "Cake [x]", "", ""},
                      CaptionCase{"AnsweredNameWithBrackets", "Cake [x] [0]", "Cake [x]", "Cake [x]", "0", ""},
                      CaptionCase{"UnansweredAddition", "with Butter", "", "Butter", "", ""},
                      CaptionCase{"AnsweredAddition", "Butter [75%, 1 serve]", "", "Butter", "75%",
                                  "1 serve"}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.reason); });

TEST(CheckListNodeCopy, CarriesEverythingButTheFoodId)
{
    CheckListNode node;
    node.FullName = QStringLiteral("Toast");
    node.ShortName = QStringLiteral("T");
    node.NodeID = 11;
    node.AdditionsID = 4;
    // Set to something other than 0, because the 0 expected of the copy would otherwise prove
    // nothing.
    node.foodid = 9;
    node.Qty = QStringLiteral("2 slices");
    node.Fq = QStringLiteral("1D");
    node.IsPass1CutoffNode = true;
    node.IsFoodNode = true;
    const auto copy = node.Copy();
    EXPECT_EQ(copy->FullName, node.FullName);
    EXPECT_EQ(copy->ShortName, node.ShortName);
    EXPECT_EQ(copy->NodeID, 11);
    EXPECT_EQ(copy->AdditionsID, 4);
    EXPECT_EQ(copy->foodid, 0);
    EXPECT_EQ(copy->Qty, node.Qty);
    EXPECT_EQ(copy->Fq, node.Fq);
    EXPECT_TRUE(copy->IsPass1CutoffNode);
    EXPECT_TRUE(copy->IsFoodNode);
}

class PomraChecklistTest : public PomraTest::PomraTestBase
{
protected:
    void SetUp() override
    {
        PomraTestBase::SetUp();
        // The window is the Qt parent and deletes the control when the base TearDown resets it, so
        // nothing here frees it.
        checklist = new PomraMealChecklistCtl(window.get());
        checklist->Move(0, 0, 6000, 8000);
    }
    // A key is "K" followed by the node id, so "K11" is Toast. An id that did not load gives null,
    // as K50 does below, so use the result directly only for nodes known to be loaded.
    PomraNode* Node(const char* key) { return checklist->getNode(QString::fromLatin1(key)); }
    PomraTree* tree() { return checklist->Tree(); }

    PomraMealChecklistCtl* checklist = nullptr;
};

struct LoadCase {
    const char* reason;
    int32_t docid;
    // With true, docid names the template a new document is made from; with false, it names a
    // stored document.
    bool isnew;
    // Expected texts in the order the nodes were added, joined by "|"; an empty string stands for
    // an empty tree.
    const char* nodes;
};

class PomraChecklistLoadTest : public PomraChecklistTest, public ::testing::WithParamInterface<LoadCase>
{
};

TEST_P(PomraChecklistLoadTest, ShowsTheChecklistOfTheRightTemplate)
{
    checklist->Init(Open(GetParam().docid, GetParam().isnew), QStringLiteral("Lunch"));
    EXPECT_EQ(Texts(tree()), QString::fromLatin1(GetParam().nodes));
    EXPECT_EQ(checklist->MealName(), QStringLiteral("Lunch"));
    for (const PomraNode* node : tree()->Nodes()) {
        EXPECT_FALSE(node->Checked());
        EXPECT_FALSE(node->Expanded());
        // Expected on child nodes as well as top-level ones, so this flag does not tell whether a
        // node is in the first pass. IsPass1 does, and it is false for children.
        EXPECT_TRUE(node->Tag->IsPass1CutoffNode);
    }
}

// Interview 700 has no checklist rows of its own and shows those of its template 600. Template 603
// is also based on 600 but has one row, so it shows "Porridge" alone. Row 50 appears in no
// expected text because its parent 99 is never loaded.
INSTANTIATE_TEST_SUITE_P(
    Documents, PomraChecklistLoadTest,
    ::testing::Values(
        LoadCase{"AnInterviewShowsItsTemplates", PomraTest::kInterview, false,
                 "Bread|Toast|Roll|Cake[x]|Cereal|Muesli|Fruit|Apple|Banana|Tea"},
        LoadCase{"ASavedTemplateShowsItsOwn", PomraTest::kOwnTemplate, false, "Porridge"},
        LoadCase{"ANewDocumentShowsItsTemplates", PomraTest::kOwnTemplate, true, "Porridge"},
        LoadCase{"ANewInterviewFromTheTemplate", PomraTest::kDietTemplate, true,
                 "Bread|Toast|Roll|Cake[x]|Cereal|Muesli|Fruit|Apple|Banana|Tea"},
        LoadCase{"ATemplateWithoutRowsLoadsAnEmptyTree", PomraTest::kEmptyTemplate, false, ""}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.reason); });

TEST_F(PomraChecklistTest, KeysAreNodeIdsAndARowWithoutItsParentIsSkipped)
{
    checklist->Init(Open(PomraTest::kInterview), QStringLiteral("Lunch"));
    EXPECT_EQ(Node("K11")->Text(), QStringLiteral("Toast"));
    EXPECT_EQ(Node("K11")->Parent(), Node("K10"));
    EXPECT_EQ(checklist->NodeID(Node("K11")), 11);
    EXPECT_EQ(Node("K50"), nullptr);
    // The fixture's rows name no additions id, and that has to read as 0.
    EXPECT_EQ(Node("K11")->Tag->AdditionsID, 0);
}

TEST_F(PomraChecklistTest, WithoutADocumentTheTreeStaysEmpty)
{
    checklist->Init(nullptr, QStringLiteral("Lunch"));
    EXPECT_EQ(tree()->Count(), 0);
}

// A digit is an answer: the node is ticked (or, for 0, unticked) as by the
// user's own tick, and the frequency code goes to the summary.
TEST_F(PomraChecklistTest, DigitsRecordTimesAWeekAsAnAnswer)
{
    checklist->Init(Open(PomraTest::kInterview), QStringLiteral("Lunch"));
    ShowWindow();
    QSignalSpy checks(checklist, &PomraMealChecklistCtl::NodeCheck);
    QSignalSpy typed(checklist, &PomraMealChecklistCtl::FrequencyTyped);
    tree()->SetExpanded(Node("K10"), true);
    ClickNode(tree(), Node("K11"));

    TypeKey(tree(), '3');
    EXPECT_EQ(Node("K11")->Text(), QStringLiteral("Toast [3 per week]"));
    EXPECT_TRUE(Node("K11")->Checked());
    EXPECT_TRUE(Node("K11")->Expanded());
    // A digit moves the selection on, here from Toast to Roll. That is why Toast is clicked again
    // before each further digit; without the click the 5 would be recorded on Roll.
    EXPECT_EQ(tree()->SelectedNode(), Node("K12"));

    ClickNode(tree(), Node("K11"));
    TypeKey(tree(), '5');
    EXPECT_EQ(Node("K11")->Text(), QStringLiteral("Toast [5 per week]"));

    ClickNode(tree(), Node("K11"));
    // Zero withdraws the answer: the brackets and the tick go, and the code reported is empty, not
    // "0W".
    TypeKey(tree(), '0');
    EXPECT_EQ(Node("K11")->Text(), QStringLiteral("Toast"));
    EXPECT_FALSE(Node("K11")->Checked());

    ClickNode(tree(), Node("K13"));
    TypeKey(tree(), '3');
    // The answer gets its own brackets after those that belong to the name, which must survive.
    EXPECT_EQ(Node("K13")->Text(), QStringLiteral("Cake[x] [3 per week]"));
    // The caption spells the answer out, while the tag keeps the short code that the signal also
    // carries.
    EXPECT_EQ(Node("K13")->Tag->Fq, QStringLiteral("3W"));

    // Four digits were typed, but ticks changed three times: Toast on, Toast off, Cake[x] on.
    EXPECT_EQ(checks.count(), 3) << "5 on a ticked node changes no tick";
    QStringList codes;
    for (const QList<QVariant>& args : typed)
        codes.append(args.at(1).toString());
    // Every digit is reported, including the 5 that left the tick alone, so there is one code more
    // than there are tick changes.
    EXPECT_EQ(codes, QStringList({QStringLiteral("3W"), QStringLiteral("5W"), QString(), QStringLiteral("3W")}));
}

TEST_F(PomraChecklistTest, ChecksTellWhereTheNodeIsListed)
{
    checklist->Init(Open(PomraTest::kInterview), QStringLiteral("Lunch"));
    ShowWindow();
    QStringList events;
    // The second argument is the listed node the new one goes in front of; empty means it goes to
    // the end, as Tea does.
    QObject::connect(checklist, &PomraMealChecklistCtl::InsertNode, [&](const QString& node, const QString& before) {
        events.append(QStringLiteral("Insert(") + node + QStringLiteral("; ") + before + QStringLiteral(")"));
    });
    QObject::connect(checklist, &PomraMealChecklistCtl::DeleteNode,
            [&](const QString& node) { events.append(QStringLiteral("Delete(") + node + QStringLiteral(")")); });
    // The new path comes first and the path it displaces second.
    QObject::connect(checklist, &PomraMealChecklistCtl::ReplaceNode, [&](const QString& node, const QString& replaced) {
        events.append(QStringLiteral("Replace(") + node + QStringLiteral("; ") + replaced + QStringLiteral(")"));
    });
    QSignalSpy checks(checklist, &PomraMealChecklistCtl::NodeCheck);

    ClickCheckBox(tree(), Node("K40"));  // the last node: Tea
    ClickCheckBox(tree(), Node("K10"));  // Bread, whose next checked leaf is Tea
    // Ticking a parent opens it, which brings Toast and Roll into view for the next clicks.
    EXPECT_TRUE(Node("K10")->Expanded());
    ClickCheckBox(tree(), Node("K11"));  // its first child takes its place
    ClickCheckBox(tree(), Node("K12"));  // a second child is listed beside it
    ClickCheckBox(tree(), Node("K12"));
    ClickCheckBox(tree(), Node("K11"));  // the last checked child gives the place back
    // Paths run from the top node down. Toast replaces Bread because a parent is listed only while
    // none of its children is ticked. Roll goes before Tea, the next ticked leaf after it.
    // Unticking Toast, the last ticked child, brings back Bread, which was ticked earlier.
    EXPECT_EQ(events, QStringList({QStringLiteral("Insert(Tea; )"), QStringLiteral("Insert(Bread; Tea)"),
                                   QStringLiteral("Replace(Bread, Toast; Bread)"),
                                   QStringLiteral("Insert(Bread, Roll; Tea)"), QStringLiteral("Delete(Bread, Roll)"),
                                   QStringLiteral("Replace(Bread; Bread, Toast)")}));
    // Six clicks give six checks and six list changes, one of each per click.
    EXPECT_EQ(checks.count(), 6);
}

TEST_F(PomraChecklistTest, ACheckGreysTheUncheckedNodesUpToIt)
{
    checklist->Init(Open(PomraTest::kInterview), QStringLiteral("Lunch"));
    ShowWindow();
    tree()->SetExpanded(Node("K10"), true);
    ClickCheckBox(tree(), Node("K12"));  // Roll, the third node of ten
    const int32_t grey = PomraMealChecklistCtl::PassedNodeColour();
    // Three components packed a byte apart, 9210980 in all.
    EXPECT_EQ(grey, 140 * 65536 + 140 * 256 + 100);
    EXPECT_EQ(Node("K10")->ForeColor(), grey);
    EXPECT_EQ(Node("K11")->ForeColor(), grey);
    EXPECT_EQ(Node("K12")->ForeColor(), 255 * 65536);
    // Cake[x] comes after Roll in load order, so the check does not reach it and it keeps the
    // colour 0.
    EXPECT_EQ(Node("K13")->ForeColor(), 0);
    ClickCheckBox(tree(), Node("K12"));
    // Unticking does not undo the passing: Roll turns grey like the unticked nodes before it
    // instead of going back to 0.
    EXPECT_EQ(Node("K12")->ForeColor(), grey);
}

TEST_F(PomraChecklistTest, OnlyTopLevelNodesAreInTheFirstPass)
{
    checklist->Init(Open(PomraTest::kInterview), QStringLiteral("Lunch"));
    for (const PomraNode* node : tree()->Nodes())
        EXPECT_EQ(checklist->IsPass1(node), node->Parent() == nullptr) << node->Text().toStdString();
}

TEST_F(PomraChecklistTest, SetNodeCheckSelectsFirstPassNodesAndAlwaysTells)
{
    checklist->Init(Open(PomraTest::kInterview), QStringLiteral("Lunch"));
    QSignalSpy checks(checklist, &PomraMealChecklistCtl::NodeCheck);
    checklist->SetNodeCheck(QStringLiteral("K11"), true);
    EXPECT_TRUE(Node("K11")->Checked());
    EXPECT_TRUE(Node("K10")->Expanded());
    // Toast is a child and so outside the first pass; its parent is opened, but the selection does
    // not move to it.
    EXPECT_NE(tree()->SelectedNode(), Node("K11"));
    // Cereal was never ticked, so this call changes no tick, yet it still selects the node and
    // sends the second NodeCheck counted below.
    checklist->SetNodeCheck(QStringLiteral("K20"), false);
    EXPECT_EQ(tree()->SelectedNode(), Node("K20"));
    EXPECT_EQ(checks.count(), 2);
    // An unknown key raises an error here, unlike getNode, which answers it with null.
    EXPECT_EQ(TestSupport::ErrorOf([&] { checklist->SetNodeCheck(QStringLiteral("K999"), true); }), 35601);
    // Toast is the only ticked node and stands before Cereal, so there is no next path to give.
    EXPECT_EQ(checklist->GetNextCheckedNodePath(Node("K20")), QString());
    EXPECT_FALSE(checklist->IsBefore(10, 11));
}

TEST_F(PomraChecklistTest, AMissingChecklistTableIsAnErrorButOnADevelopersMachine)
{
    // Dropped before the document is opened; opening still succeeds, and the error comes only when
    // Init reads the checklist.
    database->DB()->Execute(QStringLiteral("DROP TABLE DocChecklistNodesC"));
    DocumentClass* document = Open(PomraTest::kInterview);
    EXPECT_EQ(TestSupport::ErrorOf([&] { checklist->Init(document, QStringLiteral("Lunch")); }), 3078);
    // Changing a copy of the current set keeps the interview mode that the base SetUp switched on.
    SwitchSet switches = SwitchFlags::Current();
    switches.devEnv = true;
    SwitchFlags::Set(switches);
    // The same missing table is now tolerated: 0 means no error was raised, and Init leaves the
    // tree empty.
    EXPECT_EQ(TestSupport::ErrorOf([&] { checklist->Init(document, QStringLiteral("Lunch")); }), 0);
    EXPECT_EQ(tree()->Count(), 0);
}

}  // namespace
