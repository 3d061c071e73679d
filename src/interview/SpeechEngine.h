#pragma once
// A speech recognition engine as the interview's recogniser uses it: one
// shared recognition context, one grammar on it, one rule of that grammar
// whose alternatives are the phrases to listen for, and the context's three
// events. The program registers no engine (none exists on this machine), so
// the recogniser cannot start; tests register one of their own.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class SpeechEngine
{
public:
    // One alternative of a rule: the words, leading to the end of the rule.
    struct WordTransition {
        QString words;
        QString separators;
        QString propertyName;
        int16_t propertyId = 0;
        int16_t propertyValue = 0;
        double weight = 1.0;
    };
    // A rule that is a grammar's top-level rule and may change while in use.
    static constexpr int32_t kTopLevelDynamicRule = 33;

    using Factory = std::function<std::unique_ptr<SpeechEngine>()>;
    static void Register(Factory factory);
    // Null while no engine is registered.
    static std::unique_ptr<SpeechEngine> Create();

    virtual ~SpeechEngine() = default;
    // Each step throws when the engine cannot do it.
    virtual void CreateSharedContext() = 0;
    virtual void CreateGrammar(int16_t grammarId) = 0;
    virtual void AddRule(const QString& name, int32_t attributes, int32_t ruleId) = 0;
    virtual void ClearRule() = 0;
    virtual void AddWordTransition(const WordTransition& transition) = 0;
    virtual void CommitRules() = 0;
    virtual void SetMaxAlternates(int32_t count) = 0;
    virtual void SetRuleActive(const QString& name, bool active) = 0;
    virtual void SetContextEnabled(bool enabled) = 0;

    // The engine's events, each with the text of its best phrase.
    std::function<void(const QString&)> recognition;
    std::function<void(const QString&)> hypothesis;
    std::function<void(const QString&)> falseRecognition;
};
