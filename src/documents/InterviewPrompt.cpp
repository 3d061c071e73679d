/*
 * Keeps one prompt factory in a function-local static, built on first use; a later Register
 * replaces it, and Create calls whichever is current.
 */
#include "documents/InterviewPrompt.h"

#include <utility>

namespace {

InterviewPrompt::Factory& RegisteredPrompt()
{
    static InterviewPrompt::Factory factory;
    return factory;
}

}  // namespace

void InterviewPrompt::Register(Factory factory)
{
    RegisteredPrompt() = std::move(factory);
}

InterviewPrompt* InterviewPrompt::Create(QWidget* parent)
{
    const Factory& factory = RegisteredPrompt();
    return factory ? factory(parent) : nullptr;
}
