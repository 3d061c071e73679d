#pragma once
// The analysis pane of a document window: the document's analysed values against reference values and goals, in one of its views.

#include "controls/CaptionPane.h"

class Summaries2 : public CaptionPane
{
    Q_OBJECT
public:
    explicit Summaries2(QWidget* parent = nullptr);
};
