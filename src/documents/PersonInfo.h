#pragma once
// The person details pane of a document: sex, age, weight, height and activity, from which the reference values and energy requirements follow.

#include "controls/CaptionPane.h"

class PersonInfo : public CaptionPane
{
    Q_OBJECT
public:
    explicit PersonInfo(QWidget* parent = nullptr);
};
