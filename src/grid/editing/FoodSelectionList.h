#pragma once
// What the food-items grid needs of the food selection list it drops under
// a Food cell: the list is a widget of a higher layer (foodlists/), so the
// grid holds it through this interface, and that layer registers the kind
// of list to make when the program starts. A grid made while none is
// registered has no food list.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class DBCC;

class FoodSelectionList : public QWidget
{
    Q_OBJECT
public:
    using Factory = std::function<FoodSelectionList*(QWidget* parent)>;

    // The kind of list every later Create makes; an empty factory takes it back.
    static void Register(Factory factory);
    // A new list of the registered kind; null when none is registered.
    static FoodSelectionList* Create(QWidget* parent);

    explicit FoodSelectionList(QWidget* parent = nullptr) : QWidget(parent) {}

    virtual int32_t Mode() const = 0;
    virtual void SetMode(int32_t mode) = 0;
    // The settings key of the list's options.
    virtual QString RegKey() const = 0;
    virtual void SetRegKey(const QString& key) = 0;
    virtual bool IsShowOptionsButton() const = 0;
    virtual void SetIsShowOptionsButton(bool show) = 0;
    // The selected entry is a wizard entry rather than a food.
    virtual bool IsWizardSelected() const = 0;
    // The text of the selected entry.
    virtual QString value() const = 0;
    // The base text of a probing list; may be empty.
    virtual QString BaseQName() const = 0;
    virtual QString Filter() const = 0;
    // Setting the filter filters the list again.
    virtual void SetFilter(const QString& filter) = 0;
    // Runs the search the last filter scheduled now, to its end, whatever
    // input waits: what a commit reads is the list of the text as typed,
    // never the list of the text before the last keys.
    virtual void CompleteSearch() {}
    virtual int32_t ListIndex() const = 0;
    virtual void SetListIndex(int32_t index) = 0;
    virtual int32_t ListCount() const = 0;
    // The food key of the selected entry; empty when none.
    virtual QString foodid() const = 0;
    // The type of the selected entry; -1 marks "Same As Above" and "Same As Below".
    virtual int32_t TType() const { return 0; }
    // Runs the wizard of the selected entry; its food key, or "" when it made none.
    virtual QString OpenWizard() { return QString(); }
    virtual void Clear() = 0;
    virtual void SetHeaderPrompt(const QString& text) = 0;
    virtual void SetIsInterviewMode(bool on) = 0;
    // Status filters of the search (0: none); setting one searches again.
    virtual void SetSearchExcludeStatusSettings(int32_t settings) = 0;
    virtual void SetSearchIncludeStatusSettings(int32_t settings) = 0;
    // The database control whose database the list searches; null for none.
    virtual void SetDatabaseControl(DBCC* dbcc) = 0;

    // What the grid tells the list of the edit it drops under: wizard
    // entries are offered; the row's quick code already has a food on an
    // earlier or a later row; the document being edited is left out.
    bool IsShowWizards() const { return mIsShowWizards; }
    void SetIsShowWizards(bool on) { mIsShowWizards = on; }
    bool IsSetAsAbove() const { return mIsSetAsAbove; }
    void SetIsSetAsAbove(bool on) { mIsSetAsAbove = on; }
    bool IsSetAsBelow() const { return mIsSetAsBelow; }
    void SetIsSetAsBelow(bool on) { mIsSetAsBelow = on; }
    // -1 for none.
    int32_t ExcludeDocID() const { return mExcludeDocID; }
    void SetExcludeDocID(int32_t id) { mExcludeDocID = id; }

    // The food a name finds as typing it into a Food cell would, searched to
    // its end with no wizard or Same As entries and without the document
    // excludeDocId (-1 for none): its key, the name becoming the food's cell
    // text; empty, the name as it was, when the search selects no food.
    QString FindByName(QString& name, int32_t excludeDocId);

Q_SIGNALS:
    void Click();
    void DblClick();
    void MouseUp();
    void AfterScroll();
    void QlistClick(const QString& word);
    void SmartFilterComplete(const QString& text);

private:
    bool mIsShowWizards = false;
    bool mIsSetAsAbove = false;
    bool mIsSetAsBelow = false;
    int32_t mExcludeDocID = -1;
};
