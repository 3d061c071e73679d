#pragma once
// The document status pane: the state of the document in its review.

#include "controls/CaptionPane.h"

class DocStatus : public CaptionPane
{
    Q_OBJECT
public:
    explicit DocStatus(QWidget* parent = nullptr);
};
