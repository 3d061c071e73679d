#pragma once
// How the panes of a document pick one food: the overrides pane, its base-on
// rows and the measures editor all ask here. The food picker dialog lives with
// the food lists, above the documents; start-up installs it, and tests put a
// scripted picker in its place.

#include <QString>

#include <cstdint>
#include <functional>

class DBCC;

class FoodPicker
{
public:
    // Shows the picker over the database with that caption and the filter
    // text preset, keeping its choice of data sources under the settings key
    // and leaving the document leftOutId out of the list (-1: none). Answers
    // the chosen food key, or "" when the user cancels.
    using Picker = std::function<QString(DBCC* db, const QString& caption, const QString& settingsKey,
                                         const QString& filterText, int32_t leftOutId)>;

    // Installs the picker; an empty one takes it away.
    static void SetPicker(Picker picker);
    static bool IsInstalled();
    // The chosen food key; "" when cancelled or when no picker is installed.
    static QString GetFoodID(DBCC* db, const QString& caption, const QString& settingsKey, const QString& filterText,
                             int32_t leftOutId);
};
