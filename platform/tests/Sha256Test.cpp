// SPDX-License-Identifier: LicenseRef-Proprietary
#include "platform/Sha256.h"

#include <gtest/gtest.h>

using namespace corvane::platform;

// These are the well-known SHA-256 digests of empty input and of abc. Comparing hex text also
// fixes lowercase, unseparated hex output.
TEST(Sha256Test, KnownDigests) {
    EXPECT_EQ(Sha256::hex(Sha256::of("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::hex(Sha256::of("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
