/*
 * Keeps the pane's caption and passes both factory calls to RegisteredFactory, so a caller can
 * make the pane without knowing its implementation.
 */
#include "panes/DietHistoryPane.h"

#include "core/RegisteredFactory.h"

const QString DietHistoryPane::kCaption = QStringLiteral("Diet History");

void DietHistoryPane::SetFactory(std::function<std::unique_ptr<DietHistoryPane>()> factory)
{
    RegisteredFactory<DietHistoryPane>::Set(std::move(factory));
}

std::unique_ptr<DietHistoryPane> DietHistoryPane::Create() { return RegisteredFactory<DietHistoryPane>::Create(); }
