// Speech input through an engine the test plays: the grammar's one rule and
// its alternatives, the switch, and the failure when no engine can start.

#include "interview/SpeechRecogniser.h"

#include "support/ScriptedMessages.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// What the recogniser asked of its engine.
struct EngineLog {
    // Holds the words of the latest build alone, since ClearRule empties it. Added words go here
    // and not into calls, so the count of calls doesn't depend on how many words a list has.
    QList<SpeechEngine::WordTransition> transitions;
    // Each request with its arguments as text, in the order it came, so a test can check order as
    // well as presence.
    QStringList calls;
    // Set by the engine's constructor, so null means that no engine was ever made. It doesn't own
    // the engine, which the factory hands over as a unique_ptr.
    SpeechEngine* engine = nullptr;
};

// Carries out nothing: it notes each request in a log that the test reads afterwards, and the test
// raises the engine's events itself.
class PlayedSpeechEngine : public SpeechEngine
{
public:
    // The log is held by reference and must outlive the engine.
    explicit PlayedSpeechEngine(EngineLog& log) : mLog(log) { mLog.engine = this; }
    void CreateSharedContext() override { mLog.calls.append(QStringLiteral("context")); }
    void CreateGrammar(int16_t grammarId) override { mLog.calls.append(QStringLiteral("grammar %1").arg(grammarId)); }
    void AddRule(const QString& name, int32_t attributes, int32_t ruleId) override
    {
        mLog.calls.append(QStringLiteral("rule %1 %2 %3").arg(name).arg(attributes).arg(ruleId));
    }
    void ClearRule() override
    {
        mLog.calls.append(QStringLiteral("clear"));
        // Without this a rebuild would pile its words on the earlier ones, and a test could not
        // tell a replaced list from a lengthened one.
        mLog.transitions.clear();
    }
    void AddWordTransition(const WordTransition& transition) override { mLog.transitions.append(transition); }
    void CommitRules() override { mLog.calls.append(QStringLiteral("commit")); }
    void SetMaxAlternates(int32_t count) override { mLog.calls.append(QStringLiteral("alternates %1").arg(count)); }
    void SetRuleActive(const QString& name, bool active) override
    {
        mLog.calls.append(QStringLiteral("active %1 %2").arg(name, active ? QStringLiteral("true") : QStringLiteral("false")));
    }
    void SetContextEnabled(bool enabled) override
    {
        mLog.calls.append(enabled ? QStringLiteral("enabled true") : QStringLiteral("enabled false"));
    }

private:
    EngineLog& mLog;
};

class SpeechRecogniserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ResetRuntime();
        // The factory captures the fixture, so it must be unregistered before the fixture goes;
        // TearDown does that.
        SpeechEngine::Register([this] { return std::make_unique<PlayedSpeechEngine>(log); });
    }
    void TearDown() override
    {
        SpeechEngine::Register(nullptr);
        TestSupport::ResetRuntime();
    }
    // The phrases in the order they were added, without their ids, for tests that look at the
    // words alone.
    QStringList Words() const
    {
        QStringList words;
        for (const auto& t : log.transitions)
            words.append(t.words);
        return words;
    }

    EngineLog log;
    ScriptedMessages messages;
};

// "toast," loses its comma and becomes "toast", so the plain "toast" after it is a duplicate and
// is left out: three words make two transitions.
TEST_F(SpeechRecogniserTest, ATrailingCommaMakesNoSecondPhrase)
{
    SpeechRecogniser speech;
    speech.SetWords({QStringLiteral("toast,"), QStringLiteral("toast"), QStringLiteral("tea")});
    speech.SetSpeechEnabled(true);
    ASSERT_EQ(log.transitions.size(), 2);
    EXPECT_EQ(log.transitions[0].words, QStringLiteral("toast"));
    EXPECT_EQ(log.transitions[0].propertyId, 0);
    EXPECT_EQ(log.transitions[0].propertyValue, 0);
    EXPECT_EQ(log.transitions[0].propertyName, QStringLiteral("toast"));
    EXPECT_EQ(log.transitions[0].separators, QStringLiteral(" "));
    // The id is the word's place in the list as given, not among the phrases kept: "tea" stands
    // third, so it has 2 although it is the second transition.
    EXPECT_EQ(log.transitions[1].propertyId, 2);
}

// Duplicates are compared with their letter case, so "Toast" and "toast" both stay. One trailing
// comma is taken off, not all of them: "a,," becomes "a,".
TEST_F(SpeechRecogniserTest, LetterCaseAndASecondCommaStay)
{
    SpeechRecogniser speech;
    speech.SetWords({QStringLiteral("Toast"), QStringLiteral("toast"), QStringLiteral("a,,")});
    speech.SetSpeechEnabled(true);
    EXPECT_EQ(Words(), (QStringList{QStringLiteral("Toast"), QStringLiteral("toast"), QStringLiteral("a,")}));
}

TEST_F(SpeechRecogniserTest, TheGrammarIsBuiltOnceOnAndFollowsTheWordsOnlyWhileOn)
{
    SpeechRecogniser speech;
    speech.SetSpeechEnabled(false);
    EXPECT_EQ(log.engine, nullptr) << "no engine before the first switch-on";
    speech.SetSpeechEnabled(true);
    // The context comes first, then the grammar, then its rule; the steps after these are checked
    // by presence, apart from the last.
    EXPECT_EQ(log.calls.mid(0, 3), (QStringList{QStringLiteral("context"), QStringLiteral("grammar 10"),
                                                 QStringLiteral("rule ListItemsRule 33 2")}));
    EXPECT_TRUE(log.calls.contains(QStringLiteral("active ListItemsRule true")));
    EXPECT_EQ(log.calls.last(), QStringLiteral("enabled true"));
    // No words have been set yet: the rule is made active and the context enabled all the same,
    // with nothing in the rule.
    EXPECT_TRUE(log.transitions.isEmpty());

    const qsizetype calls = log.calls.size();
    speech.SetSpeechEnabled(true);
    EXPECT_EQ(log.calls.size(), calls) << "a second switch-on does nothing";
    speech.SetWords({QStringLiteral("tea")});
    EXPECT_EQ(Words(), QStringList{QStringLiteral("tea")});

    speech.SetSpeechEnabled(false);
    EXPECT_EQ(log.calls.last(), QStringLiteral("enabled false"));
    // ClearRule and CommitRules both leave a line in calls, so an unchanged count shows that the
    // grammar was not touched.
    const qsizetype offCalls = log.calls.size();
    speech.SetWords({QStringLiteral("milk")});
    EXPECT_EQ(log.calls.size(), offCalls) << "words set while off do not rebuild";
    speech.SetSpeechEnabled(true);
    // The words set while off were kept and are used at the next switch-on; "tea" is gone because
    // the rule was cleared before it was filled again.
    EXPECT_EQ(Words(), QStringList{QStringLiteral("milk")});
    EXPECT_EQ(messages.Count(), 0);
}

TEST_F(SpeechRecogniserTest, TheEnginesEventsTellTheText)
{
    SpeechRecogniser speech;
    speech.SetSpeechEnabled(true);
    QStringList heard;
    // These lambdas have no context object, so they run directly within the emit and heard is
    // complete when it is compared.
    QObject::connect(&speech, &SpeechInput::Recognition, [&](QString& text) { heard.append(QStringLiteral("R ") + text); });
    QObject::connect(&speech, &SpeechInput::Hypothesis, [&](QString& text) { heard.append(QStringLiteral("H ") + text); });
    QObject::connect(&speech, &SpeechInput::FalseRecognition,
                     [&](QString& text) { heard.append(QStringLiteral("F ") + text); });
    // The engine exists only because speech was switched on above; before that this pointer is
    // null.
    log.engine->hypothesis(QStringLiteral("toa"));
    log.engine->recognition(QStringLiteral("toast"));
    log.engine->falseRecognition(QStringLiteral("tost"));
    EXPECT_EQ(heard, (QStringList{QStringLiteral("H toa"), QStringLiteral("R toast"), QStringLiteral("F tost")}));
}

TEST_F(SpeechRecogniserTest, WithoutAnEngineTheUserIsToldAndSpeechStaysOff)
{
    SpeechEngine::Register(nullptr);
    SpeechRecogniser speech;
    speech.SetSpeechEnabled(true);
    ASSERT_EQ(messages.Count(), 1);
    // The carriage return in the message is turned into a blank so that the text compares as one
    // line.
    EXPECT_EQ(QString(messages.Last().text).replace(QLatin1Char('\r'), QLatin1Char(' ')).toStdString(),
              "SAPI failed to initialize. This application may not run correctly.");
    // SpeechEnabled tells how the switch was set, IsInitialised whether an engine started; after a
    // failed start the two differ.
    EXPECT_TRUE(speech.SpeechEnabled());
    EXPECT_FALSE(speech.IsInitialised());
    // Switched off first, because the switch still counts as on after the failure.
    speech.SetSpeechEnabled(false);
    speech.SetSpeechEnabled(true);
    EXPECT_EQ(messages.Count(), 2) << "every switch-on tries again";
}

TEST_F(SpeechRecogniserTest, TheRegisteredSpeechInputIsThisRecogniser)
{
    SpeechRecogniser::Register();
    QObject parent;
    EXPECT_NE(dynamic_cast<SpeechRecogniser*>(SpeechInput::Create(&parent)), nullptr);
    // The registration would outlast this test, so it is taken back here.
    SpeechInput::Register(nullptr);
}

}  // namespace
