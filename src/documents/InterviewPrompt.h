#pragma once
// The interview's question bar and the speech recogniser, as the food-items
// grid holds them. The interview here works by keyboard: no prompt kind and
// no speech engine is registered, so a grid has neither, and speech input
// stays off.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class InterviewPrompt : public QWidget
{
    Q_OBJECT
public:
    using Factory = std::function<InterviewPrompt*(QWidget* parent)>;
    static void Register(Factory factory);
    // Null while no prompt kind is registered.
    static InterviewPrompt* Create(QWidget* parent);

    explicit InterviewPrompt(QWidget* parent = nullptr) : QWidget(parent) {}
    virtual bool ButtonVisible(int32_t index) const = 0;

Q_SIGNALS:
    // One of the answer buttons was clicked.
    void ButtonClick(int16_t& index);
};

class SpeechRecogniser : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool SpeechEnabled() const = 0;
    virtual void SetSpeechEnabled(bool enabled) = 0;

Q_SIGNALS:
    void Recognition(QString& phrase);
};
