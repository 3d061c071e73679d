#pragma once
// The brand finder as the food-items grid reaches it when a recall interview
// asks for the brand of a food: the window lives with the brands
// (imaging/), above the documents, so that layer installs how to make one at
// start-up (RegisteredFactory<BrandFinder>) and tests install their own. The
// grid makes a fresh finder for every question and discards it.

#include <QString>

class QWidget;

class BrandFinder
{
public:
    virtual ~BrandFinder() = default;

    // Shows the finder modally over the owner, its filter box holding the filter.
    virtual void ShowFindDlg(QWidget* owner, const QString& filter) = 0;
    // The interviewer closed the finder other than by OK.
    virtual bool IsCancelled() const = 0;
    // The brand chosen (or typed); empty when the respondent named none.
    virtual QString BrandName() const = 0;
};
