#pragma once
// The food selection list wherever a food is chosen: the foods of the open
// database and its data sources (the program-wide food names list), narrowed
// to the entries whose names hold every word typed into its filter. The
// food-items grid drops it under a Food cell through FoodSelectionList; the
// program registers it as that list when it starts.

#include "documents/FoodSelectionList.h"

#include <QList>

class QLabel;
class QListWidget;
class QToolButton;

class FoodList2 : public FoodSelectionList
{
    Q_OBJECT
public:
    explicit FoodList2(QWidget* parent = nullptr);

    // Makes FoodList2 the list the food-items grid creates.
    static void Register();

    int32_t Mode() const override { return mMode; }
    void SetMode(int32_t mode) override { mMode = mode; }
    QString RegKey() const override { return mRegKey; }
    void SetRegKey(const QString& key) override { mRegKey = key; }
    bool IsShowOptionsButton() const override;
    void SetIsShowOptionsButton(bool show) override;
    // The list shows foods only: no entry is a wizard entry.
    bool IsWizardSelected() const override { return false; }
    QString value() const override;
    QString BaseQName() const override { return QString(); }
    QString Filter() const override { return mFilter; }
    void SetFilter(const QString& filter) override;
    int32_t ListIndex() const override;
    void SetListIndex(int32_t index) override;
    int32_t ListCount() const override;
    QString foodid() const override;
    void Clear() override;
    void SetHeaderPrompt(const QString& text) override;
    QString HeaderPrompt() const;
    void SetIsInterviewMode(bool on) override { mIsInterviewMode = on; }
    bool IsInterviewMode() const { return mIsInterviewMode; }
    void SetSearchExcludeStatusSettings(int32_t settings) override;
    void SetSearchIncludeStatusSettings(int32_t settings) override;
    void SetDatabaseControl(DBCC* dbcc) override { mDBCC = dbcc; }
    DBCC* DatabaseControl() const { return mDBCC; }

    // Whether an entry of that name and status passes the filter words and the status filters.
    static bool Matches(const QString& name, int32_t status, const QStringList& words, int32_t include,
                        int32_t exclude);

private:
    // Fills the list again from the food names list.
    void Search();

    QLabel* mHeader;
    QListWidget* mList;
    QToolButton* mOptions;
    // The food key of each shown entry, in list order.
    QStringList mKeys;
    QString mFilter;
    QString mRegKey;
    int32_t mMode = 0;
    int32_t mInclude = 0;
    int32_t mExclude = 0;
    bool mIsInterviewMode = false;
    DBCC* mDBCC = nullptr;
};
