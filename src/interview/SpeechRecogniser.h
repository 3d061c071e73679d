#pragma once
// Listens through the shared speech recogniser for any one phrase of a list
// and tells the text it heard. The grammar holds one rule whose alternatives
// are the phrases, so only a whole phrase of the list is ever recognised.
// The engine is made at the first switch-on; when it cannot start the user
// is told so, and speech stays off although the switch reads on.

#include "grid/recall/InterviewPrompt.h"
#include "interview/SpeechEngine.h"

#include <memory>

class SpeechRecogniser : public SpeechInput
{
    Q_OBJECT
public:
    static const QString kModule;
    static const QString kRuleName;
    static const QString kFailureMessage;
    // Makes the program's speech input of this kind.
    static void Register();

    explicit SpeechRecogniser(QObject* parent = nullptr);
    ~SpeechRecogniser() override;

    bool SpeechEnabled() const override { return mSpeechEnabled; }
    void SetSpeechEnabled(bool enabled) override;
    // Stored; rebuilds the grammar at once while speech is on.
    void SetWords(const QStringList& words) override;
    bool IsInitialised() const { return mInitialised; }

private:
    void InitialiseSpeech();
    void EnableSpeech();
    void DisableSpeech();
    void RebuildGrammar();
    void ConnectEvents();

    std::unique_ptr<SpeechEngine> mEngine;
    QStringList mWords;
    bool mHasWords = false;
    bool mInitialised = false;
    bool mSpeechEnabled = false;
};
