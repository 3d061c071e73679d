#pragma once
// The review status of a product (Products.Status) and the one rule by
// which an edit moves it: a product that was approved, or is in the loop
// that checks an approved panel again, goes to "Review NIP" (9); any other
// goes to "Under Review" (2).

#include <QString>

#include <cstdint>

namespace ProductStatus {

constexpr int32_t kPending = 1;
constexpr int32_t kUnderReview = 2;
constexpr int32_t kApproved = 3;
constexpr int32_t kWithdrawn = 4;
constexpr int32_t kRejected = 5;
constexpr int32_t kOnHold = 6;
constexpr int32_t kProblem = 7;
constexpr int32_t kCheckNIP = 8;
constexpr int32_t kReviewNIP = 9;
constexpr int32_t kApproved2 = 10;
constexpr int32_t kLast = kApproved2;

// The caption of the button while the list shows products waiting for
// re-approval, and at any other time ("&&" shows as one "&").
inline const QString kSaveAndNextCaption = QStringLiteral("Save && Next");
inline const QString kReapproveAndNextCaption = QStringLiteral("Re-approve && Next");

bool IsKnown(int32_t code);
// The name in the status box: "Pending" to "Approved 2"; a code outside 1
// to 10 reads "Unknown (<code>)", never one of the ten names.
QString Name(int32_t code);
// The item of the "Change" menu for a code from 1 to 10.
QString MenuCaption(int32_t code);
// The status an edit gives a product whose stored status is this one.
int32_t AfterEdit(int32_t stored);

}  // namespace ProductStatus
