#pragma once
// A food list for tests with no list behind it: it gives the entry, base
// name, key and filter the test sets, says whether its wizard was picked
// and keeps the heading it was given; every setting is taken and
// forgotten. A test whose list must move, search or hold foods overrides
// those members.

#include "grid/editing/FoodSelectionList.h"

#include <QString>

#include <cstdint>

namespace TestSupport {

class StubFoodList : public FoodSelectionList
{
public:
    using FoodSelectionList::FoodSelectionList;
    int32_t Mode() const override { return 0; }
    void SetMode(int32_t) override {}
    QString RegKey() const override { return {}; }
    void SetRegKey(const QString&) override {}
    bool IsShowOptionsButton() const override { return false; }
    void SetIsShowOptionsButton(bool) override {}
    bool IsWizardSelected() const override { return wizard; }
    QString value() const override { return entry; }
    QString BaseQName() const override { return base; }
    QString Filter() const override { return filter; }
    void SetFilter(const QString& text) override { filter = text; }
    int32_t ListIndex() const override { return 0; }
    void SetListIndex(int32_t) override {}
    int32_t ListCount() const override { return 0; }
    QString foodid() const override { return key; }
    void Clear() override {}
    void SetHeaderPrompt(const QString& text) override { header = text; }
    void SetIsInterviewMode(bool) override {}
    void SetSearchExcludeStatusSettings(int32_t) override {}
    void SetSearchIncludeStatusSettings(int32_t) override {}
    void SetDatabaseControl(DBCC*) override {}

    bool wizard = false;
    QString entry;
    QString base;
    QString key;
    QString filter;
    QString header;
};

}  // namespace TestSupport
