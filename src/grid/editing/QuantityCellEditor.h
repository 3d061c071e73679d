#pragma once
// The measure list under an open Quantity cell and the edit box over it:
// the list set up for the row's food as QuantityCellDecider opens it, kept
// filtered by the unit typed in the box, moved by the box's arrows, and the
// measure it offers for the entry. The window opens the box and the list
// and places them; what they show and take while the cell is edited is
// this class's.

#include "grid/editing/QuantityCellDecider.h"

#include <QString>

#include <cstdint>

class MeasuresListBox;
class QLineEdit;

class QuantityCellEditor
{
public:
    QuantityCellEditor(MeasuresListBox& list, QLineEdit& box);

    // The list set for an edit opening as the decider says, before it shows:
    // outside an interview it offers the units understood for every food
    // and highlights what a bare amount takes; in one it highlights what the
    // interview's Enter takes for the typed unit.
    void Prepare(const QuantityCellDecider::Opening& opening);
    // After the box opened on text: the box's change has filtered the list by
    // the typed text alone, so the measure kept from the cell comes back; the
    // list's rebuild highlights what the measure names, by the rule Enter
    // stores it with (the first row merely beginning with it is no choice of
    // the user's). The caret as the opening says.
    void Opened(const QuantityCellDecider::Opening& opening, const QString& text);

    // The box's text changed: the list shows the measures its unit begins.
    void FollowBox();
    // A character typed into the box: a list of buttons becomes a list.
    void Typed();
    // Up or Down in the box while the list is open: the list moves, or a
    // list of buttons keeps the key until a measure is chosen (a formula
    // needs none). True when the key is taken.
    bool Arrow(bool down);

    // The measure highlighted in the open list; empty when none or closed.
    QString Chosen() const;
    // What the decider's interview take on Enter makes of the list and the
    // box; a size guide showing or a measure chosen keeps them. True when a
    // measure was taken.
    bool TakeInterviewMeasure(const QuantityCellDecider& decider, int32_t row) const;
    // An interview's answer left while the list is open is taken as Enter
    // takes it unless the list shows a measure still to complete (it ends in
    // an ellipsis); the reason it stays open otherwise.
    static bool IsWholeMeasure(const QString& shown);
    QString LeftAnswerReason() const;
    // Enter on a listed measure that only begins one (FoodItemsAccept's
    // CompletedMeasure): the box holds the typed amount and the measure's
    // start, nothing selected, the caret at the end for the rest. False for
    // a whole measure, the box as it was.
    bool CompleteListedMeasure() const;
    // An interview's quantity completed by its listed measure: the box holds
    // text, the caret at its start, and the list asks prompt.
    void ShowInterviewCompletion(const QString& text, const QString& prompt) const;

private:
    MeasuresListBox& mList;
    QLineEdit& mBox;
};
