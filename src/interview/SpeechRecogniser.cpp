/*
 * Turns a list of phrases into the one rule of a speech grammar and passes the engine's three
 * events on as Qt signals. A factory stored by SpeechEngine::Register supplies the engine at
 * switch-on; the engine is then kept, and switching off merely disables its context. SetWords may
 * come before or after the switch, since the words are stored and the grammar is rebuilt from them
 * whenever speech goes on.
 */
#include "interview/SpeechRecogniser.h"

#include "core/GlobalX.h"
#include "core/KvError.h"
#include "core/VariantConvert.h"
#include "platform/HandlerGuard.h"

#include <QSet>

#include <limits>

const QString SpeechRecogniser::kModule = QStringLiteral("SpeechRecogniser");
const QString SpeechRecogniser::kRuleName = QStringLiteral("ListItemsRule");
const QString SpeechRecogniser::kFailureMessage =
    QStringLiteral("SAPI failed to initialize. This application may not run correctly.");

namespace {

constexpr int16_t kSpeechGrammarId = 10;
constexpr int32_t kSpeechRuleId = 2;
constexpr int32_t kSpeechMaxAlternates = 10;

// Holding the factory in a function-local static means it exists at first use, so a Register call
// made during another file's static initialisation still works.
SpeechEngine::Factory& RegisteredSpeechEngine()
{
    static SpeechEngine::Factory factory;
    return factory;
}

}  // namespace

void SpeechEngine::Register(Factory factory) { RegisteredSpeechEngine() = std::move(factory); }

std::unique_ptr<SpeechEngine> SpeechEngine::Create()
{
    const Factory& factory = RegisteredSpeechEngine();
    return factory ? factory() : nullptr;
}

void SpeechRecogniser::Register()
{
    SpeechInput::Register([](QObject* parent) -> SpeechInput* { return new SpeechRecogniser(parent); });
}

SpeechRecogniser::SpeechRecogniser(QObject* parent) : SpeechInput(parent) {}

SpeechRecogniser::~SpeechRecogniser() = default;

void SpeechRecogniser::SetSpeechEnabled(bool enabled)
{
    // The switch keeps its value even when the engine fails to start, so a second true returns
    // here; another attempt needs a false in between.
    if (enabled == mSpeechEnabled)
        return;
    mSpeechEnabled = enabled;
    if (enabled)
        EnableSpeech();
    else
        DisableSpeech();
}

void SpeechRecogniser::SetWords(const QStringList& words)
{
    mWords = words;
    mHasWords = true;
    // Both flags are tested because the switch can read on while mEngine is null after a failed
    // start.
    if (mSpeechEnabled && mInitialised)
        RebuildGrammar();
}

// Builds the engine step by step and sets mInitialised last, so a throw anywhere leaves the object
// as if never started: the engine is dropped, the user is told, and a later switch-on tries again.
void SpeechRecogniser::InitialiseSpeech()
{
    if (mInitialised)
        return;
    try {
        mEngine = SpeechEngine::Create();
        // A null engine is turned into an error so that it ends in the same catch, with the same
        // message, as a step that throws.
        if (!mEngine)
            VariantConvert::RaiseRuntimeError(ErrNo::ObjectNotSet);
        ConnectEvents();
        mEngine->CreateSharedContext();
        mEngine->CreateGrammar(kSpeechGrammarId);
        mEngine->AddRule(kRuleName, SpeechEngine::kTopLevelDynamicRule, kSpeechRuleId);
        RebuildGrammar();
        mEngine->SetRuleActive(kRuleName, true);
        mInitialised = true;
    } catch (...) {
        mEngine.reset();
        GlobalX::ShowMessage(kFailureMessage, GlobalX::MsgStyle::OKOnly, GlobalX::GetAppTitle(), QString());
    }
}

void SpeechRecogniser::EnableSpeech()
{
    if (!mInitialised)
        InitialiseSpeech();
    if (!mInitialised)
        return;
    // Picks up words set while speech was off, which SetWords only stored. At the first switch-on
    // this repeats the build just done by InitialiseSpeech.
    RebuildGrammar();
    mEngine->SetContextEnabled(true);
}

void SpeechRecogniser::DisableSpeech()
{
    if (mInitialised)
        mEngine->SetContextEnabled(false);
}

// Replaces the rule's alternatives with the current words. It uses mEngine without a check, so
// callers must hold a live engine; InitialiseSpeech calls it before mInitialised is set.
void SpeechRecogniser::RebuildGrammar()
{
    mEngine->ClearRule();
    if (mHasWords) {
        // List positions become 16-bit ids, so 32768 words still fit (the last index is 32767) and
        // one more raises Overflow.
        if (mWords.size() > std::numeric_limits<int16_t>::max() + 1)
            VariantConvert::RaiseRuntimeError(ErrNo::Overflow);
        QSet<QString> added;
        for (qsizetype i = 0; i < mWords.size(); ++i) {
            QString text = mWords.at(i);
            if (text.endsWith(QLatin1Char(',')))
                text.chop(1);
            // Compared after the comma is cut, so "Milk,", "Milk", "Bread" adds Milk with id 0 and
            // Bread with id 2: a skipped duplicate leaves a gap, and ids stay positions in mWords.
            if (added.contains(text))
                continue;
            added.insert(text);
            SpeechEngine::WordTransition transition;
            transition.words = text;
            transition.separators = QStringLiteral(" ");
            transition.propertyName = text;
            transition.propertyId = static_cast<int16_t>(i);
            transition.propertyValue = static_cast<int16_t>(i);
            transition.weight = 1.0;
            mEngine->AddWordTransition(transition);
        }
    }
    mEngine->CommitRules();
    mEngine->SetMaxAlternates(kSpeechMaxAlternates);
}

// The callbacks capture this, which holds because the recogniser owns the engine. They are set
// before the context is created, so they are in place for its first event.
void SpeechRecogniser::ConnectEvents()
{
    mEngine->recognition = [this](const QString& phrase) {
        HandlerGuard::Run(kModule, QStringLiteral("RecoContext_Recognition"), [&] {
            QString text = phrase;
            Q_EMIT Recognition(text);
        });
    };
    mEngine->hypothesis = [this](const QString& phrase) {
        HandlerGuard::Run(kModule, QStringLiteral("RecoContext_Hypothesis"), [&] {
            QString text = phrase;
            Q_EMIT Hypothesis(text);
        });
    };
    mEngine->falseRecognition = [this](const QString& phrase) {
        HandlerGuard::Run(kModule, QStringLiteral("RecoContext_FalseRecognition"), [&] {
            QString text = phrase;
            Q_EMIT FalseRecognition(text);
        });
    };
}
