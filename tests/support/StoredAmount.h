#pragma once
// A stored amount (a Single column read back) against what a case of a
// table expects: Null where the case expects none, else the same value in
// single precision.

#include <QVariant>

#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

inline void ExpectStoredAmount(const QVariant& stored, const QVariant& expected, const std::string& reason)
{
    if (expected.isNull())
        EXPECT_TRUE(stored.isNull()) << reason << ": " << stored.toString().toStdString();
    else
        EXPECT_FLOAT_EQ(stored.toFloat(), expected.toFloat()) << reason;
}

}  // namespace TestSupport
