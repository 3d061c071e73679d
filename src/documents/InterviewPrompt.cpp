#include "documents/InterviewPrompt.h"

#include <utility>

namespace {

InterviewPrompt::Factory& Registered()
{
    static InterviewPrompt::Factory factory;
    return factory;
}

}  // namespace

void InterviewPrompt::Register(Factory factory)
{
    Registered() = std::move(factory);
}

InterviewPrompt* InterviewPrompt::Create(QWidget* parent)
{
    const Factory& factory = Registered();
    return factory ? factory(parent) : nullptr;
}
