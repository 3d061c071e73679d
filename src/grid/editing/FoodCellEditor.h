#pragma once
// The food list under an open Food cell: the text the edit box over it
// opens with, what the list is told of the row (wizards offered,
// the row's quick code having a food on a row above or below), the list
// kept searching what the box holds, moved by the box's arrow and page
// keys, and the food an entry takes from it. The window opens the box and
// the list and places them; what they show and take is this class's.

#include <QString>

#include <cstdint>

class DBCC;
class FoodItemsModel;
class FoodSelectionList;

class FoodCellEditor
{
public:
    FoodCellEditor(FoodSelectionList& list, const FoodItemsModel& rows);

    // In an interview a Food cell opens only on a row with a quick code
    // (the food is searched for the words the respondent said).
    static bool Opens(const FoodItemsModel& rows, int32_t row, bool interview);

    // The list told of the row before the box opens, and the text the box
    // opens with: a box opened with nothing typed shows the row's food by
    // its name in the database (db; none while unbound), else the row's
    // quick code and a space (an ingredient's or addition's without its
    // mark); typed text opens as typed, up to a "--".
    QString Prepare(int32_t row, const QString& typed, DBCC* db);

    // The box's text changed: the list searches search unless it searches
    // that already (always: search again all the same); the document
    // edited (excludeDocId, -1 for none) is never offered.
    void FollowBox(const QString& search, int32_t excludeDocId, bool always);
    // Before a commit reads the list: the list searches search unless it
    // searches that already, and the search runs to its end at once (keys
    // typed faster than the list searches decide by the text in the box).
    void CompleteSearch(const QString& search);
    // Up or Down, Page Up or Page Down in the box.
    void Arrow(bool down);
    void Page(bool down);

    // The food an entry takes: the entry picked in the list (its name as a
    // cell keeps it, its key), else the typed name with no key.
    struct Choice {
        bool picked = false;
        QString name;
        QString key;
    };
    Choice Chosen(const QString& typed) const;

    // An interview's answer left while the list is open: Take the food
    // picked in it (a food, or Same As Above or Below), Hold the box open
    // while something was typed or picked that is no food, Close it as it
    // opened when nothing was.
    enum class Left { Take, Hold, Close };
    Left LeftAnswer(bool typed) const;

private:
    // The list filtered by search unless it is already (always: again all the same).
    void Search(const QString& search, bool always);

    FoodSelectionList& mList;
    const FoodItemsModel& mRows;
};
