/*
 * Checks the exact sentence that CancellationError returns from what().
 */
#include "platform/foundation/AppError.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(AppError, WhatCarriesTheSentence)
{
    CancellationError error;
    EXPECT_STREQ(error.what(), "The operation was cancelled.");
}
