/*
 * Looks up the names and menu captions of the status codes in one table and holds the rule for the
 * status after an edit.
 */
#include "imaging/ProductStatus.h"

#include <iterator>

namespace ProductStatus {

namespace {

struct Entry {
    const char* name;
    const char* menu;
};

// By code, from 1.
constexpr Entry kStatuses[] = {
    {"Pending", "Pending"},     {"Under Review", "Review"}, {"Approved", "Approve"},  {"Withdrawn", "Withdraw"},
    {"Rejected", "Reject"},     {"On Hold", "Hold"},        {"Problem", "Problem"},   {"Check NIP", "Check NIP"},
    {"Review NIP", "Review NIP"}, {"Approved 2", "Approve 2"},
};
// Codes are used as index plus one, so a status added to the header without a table entry stops
// the build here instead of reading past the end.
static_assert(std::size(kStatuses) == kLast);

}  // namespace

bool IsKnown(int32_t code) { return code >= kPending && code <= kLast; }

QString Name(int32_t code)
{
    if (!IsKnown(code))
        return QStringLiteral("Unknown (%1)").arg(code);
    return QString::fromLatin1(kStatuses[code - 1].name);
}

QString MenuCaption(int32_t code)
{
    // An unknown code gives an empty caption, where Name gives a text with the code.
    return IsKnown(code) ? QString::fromLatin1(kStatuses[code - 1].menu) : QString();
}

int32_t AfterEdit(int32_t stored)
{
    switch (stored) {
    case kApproved:
    case kCheckNIP:
    case kReviewNIP:
    case kApproved2:
        return kReviewNIP;
    // Codes outside the known range end here too.
    default:
        return kUnderReview;
    }
}

}  // namespace ProductStatus
