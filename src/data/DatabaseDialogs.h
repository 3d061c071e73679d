#pragma once
// The database tools' windows that the food database opens. They live in a
// higher layer, which registers how to make each one at start-up; until it
// has, the food database tells the user, with DatabaseTools::NotAvailableText,
// that the window is not available yet.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class DBClass;
class QWidget;

namespace DatabaseDialogs {

// The database properties dialog.
class PropertiesDialog
{
public:
    virtual ~PropertiesDialog() = default;
    // The open database whose properties it shows.
    virtual void SetDB(DBClass& database) = 0;
    virtual void SetCurrentTab(int32_t page) = 0;
    virtual void SetCurrentNutrientGroup(const QString& group) = 0;
    // Shown modally over owner; returns when the user closed it.
    virtual void ShowModal(QWidget* owner) = 0;
    // True when the user left without confirming.
    virtual bool Cancelled() const = 0;
};

// The commit dialog of a web database: lists the documents changed on this
// client and marks the chosen ones for the next commit.
class SaveToWebDialog
{
public:
    virtual ~SaveToWebDialog() = default;
    virtual void Init(DBClass& database) = 0;
    virtual void ShowModal(QWidget* owner) = 0;
    virtual bool Cancelled() const = 0;
};

using PropertiesDialogOpener = std::function<std::unique_ptr<PropertiesDialog>()>;
using SaveToWebDialogOpener = std::function<std::unique_ptr<SaveToWebDialog>()>;

// An empty opener removes the one registered.
void SetPropertiesDialogOpener(PropertiesDialogOpener opener);
void SetSaveToWebDialogOpener(SaveToWebDialogOpener opener);
// A new dialog; null when no opener is registered.
std::unique_ptr<PropertiesDialog> OpenPropertiesDialog();
std::unique_ptr<SaveToWebDialog> OpenSaveToWebDialog();

}  // namespace DatabaseDialogs
